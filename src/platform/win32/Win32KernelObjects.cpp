/*
 * Forwards the seam's kernel-object calls (handle closing, file mappings and their views, mutexes
 * and waits) one to one to the system, casting handles both ways with two local helpers and
 * widening UTF-8 names. It also installs the process-wide adapter object that serves as the whole
 * seam.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <windows.h>

namespace plat {

namespace {
::HANDLE K(HANDLE h)
{
    return reinterpret_cast<::HANDLE>(h);
}
HANDLE H(::HANDLE h)
{
    return reinterpret_cast<HANDLE>(h);
}
} // namespace

BOOL TWin32KernelObjectApi::CloseHandle(HANDLE handle)
{
    return ::CloseHandle(K(handle));
}

HANDLE TWin32KernelObjectApi::CreateFileMappingW(
    HANDLE file, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name)
{
    // An empty name is passed as null, so the mapping is created without a name; the security
    // attributes are always null here.
    return H(::CreateFileMappingW(K(file), nullptr, protect, sizeHigh, sizeLow, TWide(name && *name ? name : nullptr)));
}

HANDLE TWin32KernelObjectApi::OpenFileMappingW(DWORD access, BOOL inherit, const char* name)
{
    return H(::OpenFileMappingW(access, inherit, TWide(name)));
}

void* TWin32KernelObjectApi::MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, DWORD size)
{
    return ::MapViewOfFile(K(mapping), access, offsetHigh, offsetLow, size);
}

BOOL TWin32KernelObjectApi::UnmapViewOfFile(const void* view)
{
    return ::UnmapViewOfFile(view);
}

HANDLE TWin32KernelObjectApi::CreateMutexW(BOOL initialOwner, const char* name)
{
    return H(::CreateMutexW(nullptr, initialOwner, TWide(name)));
}

HANDLE TWin32KernelObjectApi::OpenMutexW(DWORD access, BOOL inherit, const char* name)
{
    return H(::OpenMutexW(access, inherit, TWide(name)));
}

BOOL TWin32KernelObjectApi::ReleaseMutex(HANDLE mutex)
{
    return ::ReleaseMutex(K(mutex));
}

DWORD TWin32KernelObjectApi::WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return ::WaitForSingleObject(K(handle), milliseconds);
}

void UseWin32Os()
{
    // A function-local static built on the first call; later calls hand the same object to SetOs
    // again.
    static TWin32Os os;
    SetOs(&os);
}

} // namespace plat
