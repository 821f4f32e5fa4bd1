#pragma once
// The registry: keys opened and created under the predefined roots, typed values read and
// written (advapi32). The calls answer a Win32 error code, ERROR_SUCCESS when they succeed.
#include "platform/Types.h"

namespace plat {

class IRegistryApi {
public:
    virtual ~IRegistryApi() = default;
    // subKey null or empty opens key itself again; result is 0 on failure.
    virtual LONG RegOpenKeyExW(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result) = 0;
    // Opens subKey, creating it and any missing key on its path; disposition (may be null) tells
    // REG_CREATED_NEW_KEY from REG_OPENED_EXISTING_KEY. The reserved, class and security
    // arguments of the Win32 call are always 0.
    virtual LONG RegCreateKeyExW(
        HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result, DWORD* disposition)
        = 0;
    // The size protocol of Win32: data null answers the size in *size; a *size too small answers
    // ERROR_MORE_DATA and the size needed. type (may be null) receives the value's type either way.
    // A null or empty name is the key's default value.
    virtual LONG RegQueryValueExW(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) = 0;
    // Stores size bytes as they are: a string's terminating NUL is the caller's to count.
    virtual LONG RegSetValueExW(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) = 0;
    virtual LONG RegDeleteValueW(HKEY key, const char* name) = 0;
    // Deletes a key that has no subkeys.
    virtual LONG RegDeleteKeyW(HKEY key, const char* subKey) = 0;
    virtual LONG RegCloseKey(HKEY key) = 0;
};

} // namespace plat
