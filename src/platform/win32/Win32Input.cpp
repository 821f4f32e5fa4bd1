/*
 * Adapts the input calls of the seam to the system. Each method converts the seam's own handle,
 * point and message types to the system's, makes one call and converts the results back. Output
 * parameters are written only when the system call reports success.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

namespace plat {

std::int16_t TWin32InputApi::GetAsyncKeyState(int vKey)
{
    return ::GetAsyncKeyState(vKey);
}

BOOL TWin32InputApi::GetCursorPos(POINT& point)
{
    ::POINT p;
    BOOL ok = ::GetCursorPos(&p);
    // On failure the caller's point keeps whatever it held before the call.
    if (ok)
        point = { p.x, p.y };
    return ok;
}

HWND TWin32InputApi::WindowFromPoint(POINT point)
{
    return reinterpret_cast<HWND>(::WindowFromPoint(::POINT { point.x, point.y }));
}

std::int16_t TWin32InputApi::GetKeyState(int vKey)
{
    return ::GetKeyState(vKey);
}

} // namespace plat

namespace plat {

BOOL TWin32InputApi::PeekMessageW(MSG& msg, HWND wnd, UINT filterMin, UINT filterMax, UINT remove)
{
    ::MSG m;
    BOOL found = ::PeekMessageW(&m, reinterpret_cast<::HWND>(wnd), filterMin, filterMax, remove);
    // Only the handle, message and both parameters are copied into the seam's message, and msg
    // stays as it was when nothing was found.
    if (found)
        msg = { reinterpret_cast<HWND>(m.hwnd), m.message, m.wParam, m.lParam };
    return found;
}

BOOL TWin32InputApi::RegisterHotKey(HWND wnd, int id, UINT modifiers, UINT vk)
{
    return ::RegisterHotKey(reinterpret_cast<::HWND>(wnd), id, modifiers, vk);
}

BOOL TWin32InputApi::UnregisterHotKey(HWND wnd, int id)
{
    return ::UnregisterHotKey(reinterpret_cast<::HWND>(wnd), id);
}

} // namespace plat
