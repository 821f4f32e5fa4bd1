/*
 * Adapts registry calls, casting key handles locally and widening names to UTF-16. Text values are
 * narrowed to UTF-8 on read and widened back on write, so callers always deal in UTF-8 byte
 * counts. RegQueryValueExW first reads the whole value into its own buffer and only then answers
 * the caller's size request.
 */
#include "platform/win32/Win32Os.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <vector>

#include <windows.h>

namespace plat {

namespace {
::HKEY K(HKEY key)
{
    return reinterpret_cast<::HKEY>(key);
}

// Texts are stored as UTF-16 by the system and cross the seam as UTF-8 bytes.
bool IsText(::DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}
} // namespace

LONG TWin32RegistryApi::RegOpenKeyExW(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result)
{
    ::HKEY opened = nullptr;
    LONG rc = ::RegOpenKeyExW(K(key), TWide(subKey), options, access, &opened);
    // A failed open leaves result 0 rather than whatever the system wrote.
    result = rc == ERROR_SUCCESS ? reinterpret_cast<HKEY>(opened) : 0;
    return rc;
}

LONG TWin32RegistryApi::RegCreateKeyExW(
    HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY& result, DWORD* disposition)
{
    ::HKEY opened = nullptr;
    ::DWORD how = 0;
    LONG rc = ::RegCreateKeyExW(K(key), TWide(subKey), 0, nullptr, options, access, nullptr, &opened, &how);
    result = rc == ERROR_SUCCESS ? reinterpret_cast<HKEY>(opened) : 0;
    if (disposition)
        *disposition = how;
    return rc;
}

LONG TWin32RegistryApi::RegQueryValueExW(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
    // advapi32's DWORD is unsigned long, ours unsigned int: same bits, another type.
    TWide wideName(name);
    ::DWORD t = 0;
    ::DWORD n = 0;
    LONG rc = ::RegQueryValueExW(K(key), wideName, nullptr, &t, nullptr, &n);
    if (rc != ERROR_SUCCESS)
        return rc;
    // The buffer is one wide character larger than reported; that spare room is never offered to
    // the system.
    std::vector<BYTE> raw(n + sizeof(wchar_t));
    // Up to four tries: if the value grows between the size query and the read, the buffer follows
    // the new size, and a fourth ERROR_MORE_DATA is returned as it is.
    for (int attempt = 0; attempt < 4; ++attempt) {
        n = static_cast<::DWORD>(raw.size() - sizeof(wchar_t));
        rc = ::RegQueryValueExW(K(key), wideName, nullptr, &t, raw.data(), &n);
        if (rc != ERROR_MORE_DATA)
            break;
        raw.resize(n + sizeof(wchar_t)); // it grew meanwhile
    }
    if (rc != ERROR_SUCCESS)
        return rc;
    raw.resize(n);
    if (IsText(t)) {
        // An odd last byte cannot be UTF-16: it is dropped, as half a character.
        const auto* units = reinterpret_cast<const wchar_t*>(raw.data());
        // E.g. 7 raw bytes give 3 UTF-16 units, and the seventh byte is dropped.
        std::string text = Utf8(units, raw.size() / sizeof(wchar_t));
        raw.assign(text.begin(), text.end());
    }
    if (type)
        *type = t;
    const auto needed = static_cast<DWORD>(raw.size());
    // Without size only a call without data succeeds, reporting just the type.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    // With null data any *size is accepted and only the needed size is reported.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::copy(raw.begin(), raw.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG TWin32RegistryApi::RegSetValueExW(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    if (!IsText(type) || !data)
        return ::RegSetValueExW(K(key), TWide(name), 0, type, data, size);
    // size counts UTF-8 bytes; no terminator is added beyond what those bytes contain.
    std::wstring text = Wide(std::string_view(reinterpret_cast<const char*>(data), size));
    return ::RegSetValueExW(K(key), TWide(name), 0, type, reinterpret_cast<const BYTE*>(text.data()),
        static_cast<::DWORD>(text.size() * sizeof(wchar_t)));
}

LONG TWin32RegistryApi::RegDeleteValueW(HKEY key, const char* name)
{
    return ::RegDeleteValueW(K(key), TWide(name));
}

LONG TWin32RegistryApi::RegDeleteKeyW(HKEY key, const char* subKey)
{
    return ::RegDeleteKeyW(K(key), TWide(subKey));
}

LONG TWin32RegistryApi::RegCloseKey(HKEY key)
{
    return ::RegCloseKey(K(key));
}

} // namespace plat
