// UTF-8 inside the tool and on its command line and stdout, UTF-16 at the W calls.
// Malformed input never stops a conversion: each bad piece becomes one U+FFFD.
#pragma once

#include <string>

static_assert(sizeof(wchar_t) == 2, "the W calls take UTF-16");

// A lead byte with too few or wrong continuation bytes, an overlong form, an encoded
// surrogate and anything past U+10FFFF each yield U+FFFD for their longest valid start.
std::wstring Widen(const std::string& utf8);

// A surrogate without its partner yields U+FFFD.
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16);
