/*
 * Converts between UTF-8 and UTF-16 one code point at a time. DecodeUtf8 reads one character and
 * advances a shared index, AppendUtf8 writes one, and the public functions loop over them. Each
 * broken byte or lone surrogate becomes U+FFFD, decoding resumes at the next byte, and nothing
 * throws.
 */
#include "base/Utf.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool Continuation(unsigned char c)
{
    // Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
    return (c & 0xC0) == 0x80;
}

// Decodes the character at text[i], moving i past it; a broken sequence gives U+FFFD and moves one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    // C0 and C1 could only start overlong two-byte forms, and F5 to FF no character at all, so
    // they reach the replacement branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    // A sequence cut off by the end: "E2 82" there gives U+FFFD for E2, then another for the stray
    // 82.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Only the lead byte is replaced, so "E2 41" yields U+FFFD and then "A".
        if (!Continuation(c)) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return Replacement;
    }
    // Only a complete, valid character moves i by its full length; E0 80 80 decodes to 0, below
    // min, and was refused above.
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Callers pass at most U+10FFFF, so four bytes always suffice.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Every UTF-16 unit comes from at least one byte, with a four-byte character giving two units,
    // so text.size() units always suffice.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = DecodeUtf8(text, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Past U+FFFF a surrogate pair is written: U+1F600 less 0x10000 is 0xF600, giving D83D
            // and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (cp >> 10));
            out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // A high surrogate pairs only with a following low one: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200, U+1F600, and the low unit is skipped.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, Replacement); // a surrogate without its pair
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string CharToUtf8(char32_t character)
{
    std::string out;
    bool valid = character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
    AppendUtf8(out, valid ? character : Replacement);
    return out;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        DecodeUtf8(text, i);
    return count;
}

std::size_t Utf8CharBoundary(std::string_view text, std::size_t pos)
{
    // A position at or past the end gives the text's length.
    if (pos >= text.size())
        return text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i;
        DecodeUtf8(text, next);
        // The first character ending after pos contains it, so its start is returned: in "aé" (61
        // C3 A9) pos 2 gives 1.
        if (next > pos)
            return i;
        start = next;
        i = next;
    }
    return start;
}
