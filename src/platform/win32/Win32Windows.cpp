/*
 * Adapts window calls to the system. Local casts move handles between the seam's and the system's
 * types, UTF-8 strings are widened on the way in and narrowed on the way out, and RECT, POINT and
 * SCROLLINFO are rebuilt field by field on each side. SendMessageW is the only call here that
 * raises CrossProcessCounts.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include "platform/ControlConsts.h"

#include <windows.h>

namespace plat {

namespace {
::HWND W(HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
HWND H(::HWND h)
{
    return reinterpret_cast<HWND>(h);
}
} // namespace

HWND TWin32WindowApi::FindWindowExW(HWND parent, HWND childAfter, const char* className, const char* title)
{
    return H(::FindWindowExW(W(parent), W(childAfter), TWide(className), TWide(title)));
}

BOOL TWin32WindowApi::GetWindowRect(HWND wnd, RECT& rect)
{
    ::RECT r;
    BOOL ok = ::GetWindowRect(W(wnd), &r);
    // rect changes only on success.
    if (ok)
        rect = { r.left, r.top, r.right, r.bottom };
    return ok;
}

BOOL TWin32WindowApi::IsWindow(HWND wnd)
{
    return ::IsWindow(W(wnd));
}
BOOL TWin32WindowApi::IsWindowVisible(HWND wnd)
{
    return ::IsWindowVisible(W(wnd));
}

DWORD TWin32WindowApi::GetWindowThreadProcessId(HWND wnd, DWORD* processId)
{
    ::DWORD pid = 0;
    ::DWORD tid = ::GetWindowThreadProcessId(W(wnd), &pid);
    // processId may be null; the thread id is returned either way, and it is 0 for a window that
    // does not exist.
    if (processId)
        *processId = pid;
    return tid;
}

std::string TWin32WindowApi::GetClassNameW(HWND wnd)
{
    wchar_t buf[256];
    int n = ::GetClassNameW(W(wnd), buf, static_cast<int>(sizeof buf / sizeof buf[0]));
    // n is 0 on failure, giving an empty name.
    return Utf8(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string TWin32WindowApi::GetWindowTextW(HWND wnd)
{
    // The length first: a title is not cut at some fixed size.
    int length = ::GetWindowTextLengthW(W(wnd));
    // A length of 0 covers both an empty title and a failure, and no text is read then.
    if (length <= 0)
        return std::string();
    std::wstring buf(static_cast<std::size_t>(length) + 1, L'\0');
    // The buffer holds the terminator too, so a title of length 5 needs 6 units; n may be smaller
    // if the title shrank meanwhile.
    int n = ::GetWindowTextW(W(wnd), &buf[0], length + 1);
    return Utf8(buf.c_str(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

LRESULT TWin32WindowApi::SendMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Every message counts: asking which process owns the window would cost a round trip itself.
    ++CrossProcessCounts.SendMessages;
    return ::SendMessageW(W(wnd), msg, wParam, lParam);
}

BOOL TWin32WindowApi::PostMessageW(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Posting is not counted, unlike SendMessageW.
    return ::PostMessageW(W(wnd), msg, wParam, lParam);
}

BOOL TWin32WindowApi::ShowWindow(HWND wnd, int cmdShow)
{
    return ::ShowWindow(W(wnd), cmdShow);
}

BOOL TWin32WindowApi::ShowWindowAsync(HWND wnd, int cmdShow)
{
    return ::ShowWindowAsync(W(wnd), cmdShow);
}
BOOL TWin32WindowApi::SetForegroundWindow(HWND wnd)
{
    return ::SetForegroundWindow(W(wnd));
}
HWND TWin32WindowApi::GetForegroundWindow()
{
    return H(::GetForegroundWindow());
}
HWND TWin32WindowApi::GetTopWindow(HWND wnd)
{
    return H(::GetTopWindow(W(wnd)));
}
HWND TWin32WindowApi::GetDesktopWindow()
{
    return H(::GetDesktopWindow());
}
HWND TWin32WindowApi::GetLastActivePopup(HWND wnd)
{
    return H(::GetLastActivePopup(W(wnd)));
}
UINT TWin32WindowApi::RegisterWindowMessageW(const char* name)
{
    return ::RegisterWindowMessageW(TWide(name));
}
int TWin32WindowApi::GetSystemMetrics(int index)
{
    return ::GetSystemMetrics(index);
}

BOOL TWin32WindowApi::SystemParametersInfoW(UINT action, UINT param, RECT* rect, UINT winIni)
{
    ::RECT r = {};
    BOOL ok = ::SystemParametersInfoW(action, param, &r, winIni);
    if (ok && rect)
        *rect = { r.left, r.top, r.right, r.bottom };
    return ok;
}

void TWin32WindowApi::NotifyWinEvent(DWORD event, HWND wnd, LONG idObject, LONG idChild)
{
    ::NotifyWinEvent(event, W(wnd), idObject, idChild);
}

int TWin32WindowApi::GetScreenDeviceCaps(int index)
{
    // GetDC(nullptr) gives the whole screen's context; it is released right after the one query,
    // and a missing context yields 0.
    HDC dc = ::GetDC(nullptr);
    const int value = dc ? ::GetDeviceCaps(dc, index) : 0;
    if (dc)
        ::ReleaseDC(nullptr, dc);
    return value;
}

BOOL TWin32WindowApi::SetWindowTextW(HWND wnd, const char* text)
{
    return ::SetWindowTextW(W(wnd), TWide(text));
}
BOOL TWin32WindowApi::EnableWindow(HWND wnd, BOOL enable)
{
    return ::EnableWindow(W(wnd), enable);
}
BOOL TWin32WindowApi::IsWindowEnabled(HWND wnd)
{
    return ::IsWindowEnabled(W(wnd));
}
BOOL TWin32WindowApi::MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL repaint)
{
    return ::MoveWindow(W(wnd), x, y, width, height, repaint);
}
BOOL TWin32WindowApi::InvalidateRect(HWND wnd, const RECT* rect, BOOL erase)
{
    // A null rect is passed on as null, which invalidates the whole client area.
    if (!rect)
        return ::InvalidateRect(W(wnd), nullptr, erase);
    ::RECT r = { rect->left, rect->top, rect->right, rect->bottom };
    return ::InvalidateRect(W(wnd), &r, erase);
}
HWND TWin32WindowApi::SetFocus(HWND wnd)
{
    return H(::SetFocus(W(wnd)));
}
HWND TWin32WindowApi::GetFocus()
{
    return H(::GetFocus());
}
HWND TWin32WindowApi::SetCapture(HWND wnd)
{
    return H(::SetCapture(W(wnd)));
}
BOOL TWin32WindowApi::ReleaseCapture()
{
    return ::ReleaseCapture();
}
HWND TWin32WindowApi::GetCapture()
{
    return H(::GetCapture());
}
BOOL TWin32WindowApi::ScreenToClient(HWND wnd, POINT& point)
{
    ::POINT p = { point.x, point.y };
    BOOL ok = ::ScreenToClient(W(wnd), &p);
    // point takes the system's value even on failure.
    point = { p.x, p.y };
    return ok;
}
BOOL TWin32WindowApi::ClientToScreen(HWND wnd, POINT& point)
{
    ::POINT p = { point.x, point.y };
    BOOL ok = ::ClientToScreen(W(wnd), &p);
    point = { p.x, p.y };
    return ok;
}

int TWin32WindowApi::SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, BOOL redraw)
{
    ::SCROLLINFO si = { sizeof si, info.fMask, info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos };
    return ::SetScrollInfo(W(wnd), bar, &si, redraw);
}
BOOL TWin32WindowApi::GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info)
{
    ::SCROLLINFO si = { sizeof si, info.fMask, 0, 0, 0, 0, 0 };
    // On failure info is left untouched.
    if (!::GetScrollInfo(W(wnd), bar, &si))
        return FALSE;
    // Copies back only the parts fMask asked for, e.g. SIF_POS alone leaves nMin, nMax, nPage and
    // nTrackPos as the caller had them.
    if (info.fMask & SIF_RANGE) {
        info.nMin = si.nMin;
        info.nMax = si.nMax;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = si.nPage;
    if (info.fMask & SIF_POS)
        info.nPos = si.nPos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = si.nTrackPos;
    return TRUE;
}

} // namespace plat
