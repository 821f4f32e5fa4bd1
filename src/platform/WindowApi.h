#pragma once
// Windows and messages (user32).
#include <string>

#include "platform/Types.h"

namespace plat {

struct SCROLLINFO;

class IWindowApi {
public:
    virtual ~IWindowApi() = default;
    // Class and title match exactly; nullptr means "any".
    virtual HWND FindWindowExW(HWND parent, HWND childAfter, const char* className, const char* title) = 0;
    virtual BOOL GetWindowRect(HWND wnd, RECT& rect) = 0;
    virtual BOOL IsWindow(HWND wnd) = 0;
    virtual BOOL IsWindowVisible(HWND wnd) = 0;
    virtual DWORD GetWindowThreadProcessId(HWND wnd, DWORD* processId) = 0;
    virtual std::string GetClassNameW(HWND wnd) = 0;
    virtual std::string GetWindowTextW(HWND wnd) = 0;
    virtual LRESULT SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL ShowWindow(HWND wnd, int cmdShow) = 0;
    // Leaves the show to the window's own thread and returns at once, even when it is hung.
    virtual BOOL ShowWindowAsync(HWND wnd, int cmdShow) = 0;
    virtual BOOL SetForegroundWindow(HWND wnd) = 0;
    virtual HWND GetForegroundWindow() = 0;
    virtual HWND GetTopWindow(HWND wnd) = 0;
    virtual HWND GetDesktopWindow() = 0;
    virtual HWND GetLastActivePopup(HWND wnd) = 0;
    virtual UINT RegisterWindowMessageW(const char* name) = 0;
    virtual int GetSystemMetrics(int index) = 0;
    // Only SPI_GETWORKAREA is asked for: the primary screen's area not covered by the taskbar,
    // into *rect.
    virtual BOOL SystemParametersInfoW(UINT action, UINT param, RECT* rect, UINT winIni) = 0;
    // Tells accessibility clients that an object of a window changed: its focus, selection or state.
    virtual void NotifyWinEvent(DWORD event, HWND wnd, LONG idObject, LONG idChild) = 0;
    // A capability of the screen's device context (LOGPIXELSY: the DPI the user chose).
    virtual int GetScreenDeviceCaps(int index) = 0;

    // What a control of the ui layer mirrors into its own window.
    virtual BOOL SetWindowTextW(HWND wnd, const char* text) = 0;
    virtual BOOL EnableWindow(HWND wnd, BOOL enable) = 0;
    virtual BOOL IsWindowEnabled(HWND wnd) = 0;
    virtual BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint) = 0;
    virtual BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) = 0;
    // The keyboard focus and the mouse capture, both of the calling thread.
    virtual HWND SetFocus(HWND wnd) = 0;
    virtual HWND GetFocus() = 0;
    virtual HWND SetCapture(HWND wnd) = 0;
    virtual BOOL ReleaseCapture() = 0;
    virtual HWND GetCapture() = 0;
    virtual BOOL ScreenToClient(HWND wnd, POINT& point) = 0;
    virtual BOOL ClientToScreen(HWND wnd, POINT& point) = 0;
    // A window's own scroll bar (SB_HORZ, SB_VERT) or a scroll bar control (SB_CTL): the fields
    // info.fMask names are set or read. SetScrollInfo answers the position the bar took.
    virtual int SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, BOOL redraw) = 0;
    virtual BOOL GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info) = 0;
};

} // namespace plat
