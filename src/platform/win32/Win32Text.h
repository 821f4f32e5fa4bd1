#pragma once
// Where text crosses into the system: UTF-8 inside the program, UTF-16 in every wide call.
#include <cwchar>
#include <string>
#include <string_view>

#include "base/Utf.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide calls take UTF-16");

namespace plat {

inline std::wstring Wide(std::string_view utf8)
{
    std::u16string text = Utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

inline std::string Utf8(const wchar_t* text, std::size_t length)
{
    return text ? Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length)) : std::string();
}

inline std::string Utf8(const wchar_t* text)
{
    return text ? Utf8(text, std::wcslen(text)) : std::string();
}

// A UTF-16 copy of a UTF-8 argument for the length of one call; a null pointer stays null, as the
// optional arguments of the wide calls need.
class TWide {
public:
    explicit TWide(const char* utf8)
        : Null(utf8 == nullptr)
        , Text(utf8 ? Wide(utf8) : std::wstring())
    {
    }
    explicit TWide(const std::string& utf8)
        : Null(false)
        , Text(Wide(utf8))
    {
    }
    const wchar_t* c_str() const { return Null ? nullptr : Text.c_str(); }
    operator const wchar_t*() const { return c_str(); }

private:
    bool Null;
    std::wstring Text;
};

} // namespace plat
