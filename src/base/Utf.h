#pragma once
// Text inside the program is UTF-8; the system speaks UTF-16. These two conversions are the only way
// between them, used where text crosses into Win32. Invalid input never throws: each broken sequence
// becomes U+FFFD, so a bad title still shows, recognisably damaged.
#include <cstddef>
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// One character; a value that is no character (a surrogate, past U+10FFFF) gives U+FFFD.
std::string CharToUtf8(char32_t character);

// Characters (code points) in a UTF-8 text; a broken byte counts as one.
std::size_t Utf8Length(std::string_view text);
// The last character boundary at or before pos: cutting there never splits a character.
std::size_t Utf8CharBoundary(std::string_view text, std::size_t pos);
