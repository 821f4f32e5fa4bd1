// The mouse receiver over any message the library could deliver: coordinates come back as the
// signed halves sent, the wheel and the extra buttons never become a move or a click, and no
// message is both.
#include "dragdrop/KIV_Hook_HookComp.h"
#include "fuzz/FuzzInput.h"
#include "platform/Consts.h"

using namespace plat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    static TKIV_MouseHook* hook = new TKIV_MouseHook(nullptr);
    while (!in.Empty()) {
        TMessage m { in.Dword(), in.Dword(), static_cast<LPARAM>(in.Dword()), 0 };
        UINT code = m.Msg - WM_USER;
        int x = static_cast<std::int16_t>(m.WParam & 0xFFFF);
        int y = static_cast<std::int16_t>(m.WParam >> 16);
        int events = 0;
        hook->OnMouseMove = [&](TObject*, HWND source, int ex, int ey) {
            FUZZ_CHECK(source == static_cast<HWND>(m.LParam) && ex == x && ey == y);
            ++events;
        };
        hook->OnMouseClick = [&](TObject*, HWND source, int ex, int ey, TMouseButton, TKIV_MouseButtonMovement) {
            FUZZ_CHECK(source == static_cast<HWND>(m.LParam) && ex == x && ey == y);
            ++events;
        };
        hook->HandleHookMessage(m);
        FUZZ_CHECK(events <= 1);
        if (m.Msg < WM_USER || code >= MouseHookMessageSpan)
            FUZZ_CHECK(events == 0);
        bool wheelOrExtra = code == WM_MOUSEWHEEL || code == WM_MOUSEHWHEEL
            || (code >= WM_XBUTTONDOWN && code <= WM_XBUTTONDBLCLK)
            || (code >= WM_NCXBUTTONDOWN && code <= WM_NCXBUTTONDBLCLK);
        TMouseHookEvent e = DecodeMouseMessage(code);
        FUZZ_CHECK(!(e.Move && e.Click));
        if (wheelOrExtra)
            FUZZ_CHECK(!e.Move && !e.Click && events == 0);
    }
    return 0;
}
