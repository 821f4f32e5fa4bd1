/*
 * Implements the process adapter and defines the cross-process tally. Calls that can reach another
 * process (OpenProcess and memory reads, writes, allocations and frees) raise MemoryCalls first
 * and then forward to the system. Wide results such as module paths, error texts and locale data
 * land in fixed stack buffers and are returned as UTF-8, and out-parameters are narrowed from the
 * system's sizes to the seam's DWORD.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>

namespace plat {

TCrossProcessCounts CrossProcessCounts;

namespace {
::HANDLE K(HANDLE h)
{
    return reinterpret_cast<::HANDLE>(h);
}
::HMODULE M(HMODULE h)
{
    return reinterpret_cast<::HMODULE>(h);
}
} // namespace

DWORD TWin32ProcessApi::GetCurrentProcessId()
{
    return ::GetCurrentProcessId();
}

HANDLE TWin32ProcessApi::OpenProcess(DWORD access, BOOL inherit, DWORD processId)
{
    ++CrossProcessCounts.MemoryCalls;
    return reinterpret_cast<HANDLE>(::OpenProcess(access, inherit, processId));
}

BOOL TWin32ProcessApi::ReadProcessMemory(HANDLE process, ADDR source, void* dest, DWORD size, DWORD* read)
{
    ++CrossProcessCounts.MemoryCalls;
    SIZE_T n = 0;
    BOOL ok = ::ReadProcessMemory(K(process), reinterpret_cast<LPCVOID>(source), dest, size, &n);
    // n stays 0 when nothing is copied, and narrowing SIZE_T to DWORD cannot lose bits because at
    // most size bytes are copied.
    if (read)
        *read = static_cast<DWORD>(n);
    return ok;
}

BOOL TWin32ProcessApi::WriteProcessMemory(HANDLE process, ADDR dest, const void* source, DWORD size, DWORD* written)
{
    ++CrossProcessCounts.MemoryCalls;
    SIZE_T n = 0;
    BOOL ok = ::WriteProcessMemory(K(process), reinterpret_cast<LPVOID>(dest), source, size, &n);
    if (written)
        *written = static_cast<DWORD>(n);
    return ok;
}

ADDR TWin32ProcessApi::VirtualAllocEx(HANDLE process, ADDR address, DWORD size, DWORD allocationType, DWORD protect)
{
    ++CrossProcessCounts.MemoryCalls;
    return reinterpret_cast<ADDR>(
        ::VirtualAllocEx(K(process), reinterpret_cast<LPVOID>(address), size, allocationType, protect));
}

BOOL TWin32ProcessApi::VirtualFreeEx(HANDLE process, ADDR address, DWORD size, DWORD freeType)
{
    ++CrossProcessCounts.MemoryCalls;
    return ::VirtualFreeEx(K(process), reinterpret_cast<LPVOID>(address), size, freeType);
}

HMODULE TWin32ProcessApi::GetModuleHandleW(const char* name)
{
    return reinterpret_cast<HMODULE>(::GetModuleHandleW(TWide(name)));
}

HMODULE TWin32ProcessApi::LoadLibraryW(const char* fileName)
{
    return reinterpret_cast<HMODULE>(::LoadLibraryW(TWide(fileName)));
}

BOOL TWin32ProcessApi::FreeLibrary(HMODULE module)
{
    return ::FreeLibrary(M(module));
}

FARPROC TWin32ProcessApi::GetProcAddress(HMODULE module, const char* name)
{
    return reinterpret_cast<FARPROC>(::GetProcAddress(M(module), name));
}

std::string TWin32ProcessApi::GetModuleFileNameExW(HANDLE process, HMODULE module)
{
    wchar_t buf[1024];
    DWORD n = ::GetModuleFileNameExW(K(process), M(module), buf, sizeof buf / sizeof buf[0]);
    // A zero count means failure and yields an empty string; a path that fills the 1024-unit
    // buffer comes back cut.
    return n ? Utf8(buf, n) : std::string();
}

DWORD TWin32ProcessApi::GetLastError()
{
    return ::GetLastError();
}
void TWin32ProcessApi::SetLastError(DWORD code)
{
    ::SetLastError(code);
}

std::string TWin32ProcessApi::SysErrorMessage(DWORD code)
{
    wchar_t buf[512];
    DWORD n
        = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
            nullptr, code, 0, buf, sizeof buf / sizeof buf[0], nullptr);
    // Trims the tail of the system text, e.g. "Access is denied.\r\n" becomes "Access is denied";
    // after a failure n is 0 and the result is empty.
    while (n > 0 && (buf[n - 1] == L'\n' || buf[n - 1] == L'\r' || buf[n - 1] == L' ' || buf[n - 1] == L'.'))
        --n;
    return Utf8(buf, n);
}

void TWin32ProcessApi::Sleep(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}
DWORD TWin32ProcessApi::GetTickCount()
{
    return ::GetTickCount();
}

BOOL TWin32ProcessApi::GetVersionExW(OSVERSIONINFO& info)
{
    ::OSVERSIONINFOW v {};
    // The system reads this size before filling the structure, so it must be set first.
    v.dwOSVersionInfoSize = sizeof v;
    BOOL ok = ::GetVersionExW(&v);
    if (ok) {
        info.dwMajorVersion = v.dwMajorVersion;
        info.dwMinorVersion = v.dwMinorVersion;
        info.dwBuildNumber = v.dwBuildNumber;
        info.dwPlatformId = v.dwPlatformId;
        // The service pack's name, cut whole to the seam's buffer.
        std::string csd = Utf8(v.szCSDVersion);
        // Keeps one byte of the seam's buffer free for the terminator written after the copy.
        csd.resize(Utf8CharBoundary(csd, sizeof info.szCSDVersion - 1));
        std::copy(csd.begin(), csd.end(), info.szCSDVersion);
        info.szCSDVersion[csd.size()] = '\0';
    }
    return ok;
}

int TWin32ProcessApi::GetLocaleInfoW(DWORD locale, DWORD type, std::string& data)
{
    wchar_t buf[128];
    const int n = ::GetLocaleInfoW(locale, type, buf, sizeof buf / sizeof buf[0]);
    // n counts the terminator, so n - 1 characters are converted; on failure n is 0 and data is
    // emptied.
    data = n > 0 ? Utf8(buf, static_cast<std::size_t>(n - 1)) : std::string();
    return n;
}

} // namespace plat
