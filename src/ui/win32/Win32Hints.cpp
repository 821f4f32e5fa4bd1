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
    TOOLINFOW ti = {};
    // The size XP's common controls 5 and 6 both take.
    ti.cbSize = TTTOOLINFOW_V1_SIZE;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = owner;
    ti.uId = HintToolId;
    std::wstring text = plat::Wide(Info.HintStr);
    ti.lpszText = &text[0];
    if (!HintWnd) {
        HintWnd = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ::GetModuleHandleW(nullptr),
            nullptr);
        if (!HintWnd)
            return;
        // Without a width the tooltip keeps to one line however long the text.
        ::SendMessageW(HintWnd, TTM_SETMAXTIPWIDTH, 0, MaxHintWidth);
        ::SendMessageW(HintWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    } else {
        ::SendMessageW(HintWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // An absolute tracking tooltip stands exactly where it is put: keep it on the work area.
    DWORD size = static_cast<DWORD>(::SendMessageW(HintWnd, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int x = std::max<int>(work.left, std::min<int>(Info.HintPos.X, work.right - LOWORD(size)));
    int y = std::max<int>(work.top, std::min<int>(Info.HintPos.Y, work.bottom - HIWORD(size)));
    ::SendMessageW(HintWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
    if (!HintActive) {
        ::SendMessageW(HintWnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
        HintActive = true;
    } else {
        // New text in a tooltip already showing: measured and drawn again.
        ::SendMessageW(HintWnd, TTM_UPDATE, 0, 0);
    }
}

void TWin32WidgetSet::HideHintWindow()
{
    if (!HintWnd || !HintActive)
        return;
    TOOLINFOW ti = {};
    ti.cbSize = TTTOOLINFOW_V1_SIZE;
    ti.hwnd = W(ApplicationHandle());
    ti.uId = HintToolId;
    ::SendMessageW(HintWnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    HintActive = false;
}

} // namespace win32ui
