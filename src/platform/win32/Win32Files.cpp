/*
 * Carries the seam's file calls onto kernel32, converting UTF-8 paths to wide strings through
 * TWide and wide results back through Utf8.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

namespace plat {

std::string TWin32FileApi::GetCurrentDirectoryW()
{
    ::DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    // The sizing call answers the buffer length with the NUL; 0 means the call failed.
    if (size == 0)
        return std::string();
    std::wstring path(size, L'\0');
    ::DWORD n = ::GetCurrentDirectoryW(size, &path[0]);
    // A result at or above size means the directory grew between the two calls; that too answers
    // empty.
    if (n == 0 || n >= size)
        return std::string();
    return Utf8(path.c_str(), n);
}

BOOL TWin32FileApi::SetCurrentDirectoryW(const char* path)
{
    return ::SetCurrentDirectoryW(TWide(path));
}

DWORD TWin32FileApi::GetFileAttributesW(const char* fileName)
{
    return ::GetFileAttributesW(TWide(fileName));
}

HANDLE TWin32FileApi::CreateFileW(
    const char* fileName, DWORD access, DWORD shareMode, DWORD creationDisposition, DWORD flagsAndAttributes)
{
    return reinterpret_cast<HANDLE>(
        ::CreateFileW(TWide(fileName), access, shareMode, nullptr, creationDisposition, flagsAndAttributes, nullptr));
}

DWORD TWin32FileApi::GetFileSize(HANDLE file, DWORD* sizeHigh)
{
    ::DWORD high = 0;
    ::DWORD low = ::GetFileSize(reinterpret_cast<::HANDLE>(file), &high);
    // The native call always gets a local high word, so callers may pass null.
    if (sizeHigh)
        *sizeHigh = high;
    return low;
}

BOOL TWin32FileApi::ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read)
{
    ::DWORD n = 0;
    BOOL ok = ::ReadFile(reinterpret_cast<::HANDLE>(file), buffer, toRead, &n, nullptr);
    if (read)
        *read = n;
    return ok;
}

} // namespace plat
