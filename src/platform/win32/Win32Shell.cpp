#include "platform/win32/Win32Os.h"

#include <windows.h>

namespace plat {

namespace {
::HWND W(HWND h)
{
    return reinterpret_cast<::HWND>(h);
}
} // namespace

std::string TWin32ShellApi::GetModuleFileNameA(HMODULE module)
{
    char path[MAX_PATH + 1];
    ::DWORD n = ::GetModuleFileNameA(reinterpret_cast<::HMODULE>(module), path, MAX_PATH);
    return std::string(path, n > 0 && n <= MAX_PATH ? n : 0);
}

BOOL TWin32ShellApi::IsIconic(HWND wnd)
{
    return ::IsIconic(W(wnd));
}
BOOL TWin32ShellApi::BringWindowToTop(HWND wnd)
{
    return ::BringWindowToTop(W(wnd));
}

} // namespace plat
