// The window calls the ui layer mirrors its controls through: text, enabled state, bounds, focus and
// capture, with the focus messages Windows sends when the focus moves.
#include "support/FakeDesktop.h"

#include "base/Utf.h"

#include "platform/Consts.h"

namespace fake {

BOOL TFakeDesktop::SetWindowTextW(HWND wnd, const char* text)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    w->Title = text ? text : "";
    // The window hears it as WM_SETTEXT, with the text in UTF-16 as a wide window takes it.
    std::u16string wide = Utf8ToUtf16(w->Title);
    SendMessageW(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    return TRUE;
}

BOOL TFakeDesktop::EnableWindow(HWND wnd, BOOL enable)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    bool wasDisabled = !w->Enabled;
    w->Enabled = enable != FALSE;
    // A window that loses its input loses the focus too.
    if (!w->Enabled && Focus == wnd)
        SetFocus(0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL TFakeDesktop::IsWindowEnabled(HWND wnd)
{
    TWindow* w = Window(wnd);
    return w && w->Enabled ? TRUE : FALSE;
}

BOOL TFakeDesktop::MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    w->Rect = { x, y, x + width, y + height };
    return TRUE;
}

BOOL TFakeDesktop::InvalidateRect(HWND wnd, const RECT* rect, BOOL)
{
    if (!Window(wnd))
        return FALSE;
    Invalidated.push_back(wnd);
    InvalidatedRects.push_back(rect ? *rect : RECT {});
    return TRUE;
}

HWND TFakeDesktop::SetFocus(HWND wnd)
{
    if (wnd && !Window(wnd))
        return 0;
    HWND old = Focus;
    if (old == wnd)
        return old;
    Focus = wnd;
    if (old && Window(old))
        SendMessageW(old, WM_KILLFOCUS, wnd, 0);
    if (wnd && Focus == wnd)
        SendMessageW(wnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND TFakeDesktop::SetCapture(HWND wnd)
{
    HWND old = Capture;
    Capture = wnd;
    if (old && old != wnd && Window(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(wnd));
    return old;
}

BOOL TFakeDesktop::ReleaseCapture()
{
    HWND old = Capture;
    Capture = 0;
    if (old && Window(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// A window's Rect is taken as its place on the screen, whatever its parent.
BOOL TFakeDesktop::ScreenToClient(HWND wnd, POINT& point)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    point.x -= w->Rect.left;
    point.y -= w->Rect.top;
    return TRUE;
}

BOOL TFakeDesktop::ClientToScreen(HWND wnd, POINT& point)
{
    TWindow* w = Window(wnd);
    if (!w)
        return FALSE;
    point.x += w->Rect.left;
    point.y += w->Rect.top;
    return TRUE;
}

} // namespace fake
