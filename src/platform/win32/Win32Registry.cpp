#include "platform/win32/Win32Os.h"

#include <windows.h>

namespace plat {

namespace {
::HKEY K(HKEY key)
{
    return reinterpret_cast<::HKEY>(key);
}
} // namespace

LONG TWin32RegistryApi::RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result)
{
    ::HKEY opened = nullptr;
    LONG rc = ::RegOpenKeyExA(K(key), subKey, options, access, &opened);
    result = rc == ERROR_SUCCESS ? reinterpret_cast<HKEY>(opened) : 0;
    return rc;
}

LONG TWin32RegistryApi::RegCreateKeyExA(
    HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result, DWORD* disposition)
{
    ::HKEY opened = nullptr;
    ::DWORD how = 0;
    LONG rc = ::RegCreateKeyExA(K(key), subKey, 0, nullptr, options, access, nullptr, &opened, &how);
    result = rc == ERROR_SUCCESS ? reinterpret_cast<HKEY>(opened) : 0;
    if (disposition)
        *disposition = how;
    return rc;
}

LONG TWin32RegistryApi::RegQueryValueExA(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
    // advapi32's DWORD is unsigned long, ours unsigned int: same bits, another type.
    ::DWORD t = type ? *type : 0;
    ::DWORD n = size ? *size : 0;
    LONG rc = ::RegQueryValueExA(K(key), name, nullptr, type ? &t : nullptr, data, size ? &n : nullptr);
    if (type)
        *type = t;
    if (size)
        *size = n;
    return rc;
}

LONG TWin32RegistryApi::RegSetValueExA(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    return ::RegSetValueExA(K(key), name, 0, type, data, size);
}

LONG TWin32RegistryApi::RegDeleteValueA(HKEY key, const char* name)
{
    return ::RegDeleteValueA(K(key), name);
}

LONG TWin32RegistryApi::RegDeleteKeyA(HKEY key, const char* subKey)
{
    return ::RegDeleteKeyA(K(key), subKey);
}

LONG TWin32RegistryApi::RegCloseKey(HKEY key)
{
    return ::RegCloseKey(K(key));
}

} // namespace plat
