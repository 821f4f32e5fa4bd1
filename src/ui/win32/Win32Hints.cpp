// The program's one hint window: a tracking tooltip that the hint manager fills, places and hides,
// so the text can follow the point under the mouse (a row) rather than a whole window.
#include "ui/win32/Win32Internal.h"

#include <algorithm>

namespace win32ui {

namespace {

// Longer hints wrap at this width.
constexpr int MaxHintWidth = 400;
constexpr UINT_PTR HintToolId = 1;

} // namespace

void TWin32WidgetSet::ShowHintWindow(const THintInfo& Info)
{
    // The application's window outlives every form, so the tooltip does too.
    HWND owner = W(ApplicationHandle());
    TOOLINFOA ti = {};
    // The size XP's common controls 5 and 6 both take.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = owner;
    ti.uId = HintToolId;
    ti.lpszText = const_cast<char*>(Info.HintStr.c_str());
    if (!HintWnd) {
        HintWnd = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ::GetModuleHandleA(nullptr),
            nullptr);
        if (!HintWnd)
            return;
        // Without a width the tooltip keeps to one line however long the text.
        ::SendMessageA(HintWnd, TTM_SETMAXTIPWIDTH, 0, MaxHintWidth);
        ::SendMessageA(HintWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    } else {
        ::SendMessageA(HintWnd, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // An absolute tracking tooltip stands exactly where it is put: keep it on the work area.
    DWORD size = static_cast<DWORD>(::SendMessageA(HintWnd, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int x = std::max<int>(work.left, std::min<int>(Info.HintPos.X, work.right - LOWORD(size)));
    int y = std::max<int>(work.top, std::min<int>(Info.HintPos.Y, work.bottom - HIWORD(size)));
    ::SendMessageA(HintWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    if (!HintActive) {
        ::SendMessageA(HintWnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
        HintActive = true;
    } else {
        // New text in a tooltip already showing: measured and drawn again.
        ::SendMessageA(HintWnd, TTM_UPDATE, 0, 0);
    }
}

void TWin32WidgetSet::HideHintWindow()
{
    if (!HintWnd || !HintActive)
        return;
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = W(ApplicationHandle());
    ti.uId = HintToolId;
    ::SendMessageA(HintWnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    HintActive = false;
}

} // namespace win32ui
