/*
 * Forwards shell and window-state calls, widening each UTF-8 argument, so a null argument reaches
 * ShellExecuteW as null.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

#include <shellapi.h>

namespace plat {

namespace {
::HWND W(HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
} // namespace

std::string TWin32ShellApi::GetModuleFileNameW(HMODULE module)
{
    // A name that fills the buffer may be cut (XP says nothing then): try again with more room.
    for (::DWORD size = MAX_PATH + 1; size <= 32768; size *= 2) {
        std::wstring path(size, L'\0');
        ::DWORD n = ::GetModuleFileNameW(reinterpret_cast<::HMODULE>(module), &path[0], size);
        if (n == 0)
            return std::string();
        // A result of size - 1 or more may be a cut name, so only shorter ones are taken, e.g.
        // with 261 units a count of 259 is returned while 260 retries with 522.
        if (n < size - 1)
            return Utf8(path.c_str(), n);
    }
    // The doubling ends once the size passes 32768, so the last try uses 16704 units and a longer
    // name yields an empty string.
    return std::string();
}

BOOL TWin32ShellApi::IsIconic(HWND wnd)
{
    return ::IsIconic(W(wnd));
}
BOOL TWin32ShellApi::BringWindowToTop(HWND wnd)
{
    return ::BringWindowToTop(W(wnd));
}

HMODULE TWin32ShellApi::ShellExecuteW(
    HWND wnd, const char* operation, const char* file, const char* parameters, const char* directory, int showCmd)
{
    return reinterpret_cast<HMODULE>(
        ::ShellExecuteW(W(wnd), TWide(operation), TWide(file), TWide(parameters), TWide(directory), showCmd));
}

} // namespace plat
