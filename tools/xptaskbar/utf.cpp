/*
 * Converts text between UTF-8 and UTF-16 by hand, one code point at a time. Widen decodes each
 * UTF-8 sequence to a code point, and the wide Append writes it as one unit or as a surrogate
 * pair. Narrow joins surrogate pairs back into code points, and the narrow Append encodes them in
 * one to four bytes. A malformed piece becomes U+FFFD and decoding goes on with the next byte or
 * unit, so neither direction stops on bad input.
 */
#include "utf.h"

namespace {

const wchar_t Replacement = 0xFFFD;

void Append(std::wstring& out, unsigned long cp)
{
    // Code points from 0x10000 up are split into a pair: for U+1F600, 0xF600 gives a high unit of
    // 0xD800+0x3D=0xD83D and a low unit of 0xDC00+0x200=0xDE00.
    if (cp < 0x10000) {
        out += (wchar_t)cp;
    } else {
        cp -= 0x10000;
        out += (wchar_t)(0xD800 + (cp >> 10));
        out += (wchar_t)(0xDC00 + (cp & 0x3FF));
    }
}

void Append(std::string& out, unsigned long cp)
{
    // The byte count follows the code point's range: U+00E9 is below 0x800, so it becomes
    // 0xC0|3=0xC3 followed by 0x80|0x29=0xA9.
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::wstring Widen(const std::string& utf8)
{
    std::wstring out;
    // Enough for the whole result, since no UTF-8 sequence yields more UTF-16 units than it has
    // bytes (four bytes give two units).
    out.reserve(utf8.size());
    size_t i = 0, n = utf8.size();
    while (i < n) {
        unsigned char b = (unsigned char)utf8[i++];
        if (b < 0x80) {
            out += (wchar_t)b;
            continue;
        }
        // Length and the range of the second byte, which rules out overlong forms,
        // surrogates and code points past U+10FFFF (Unicode's table of well-formed UTF-8).
        int more;
        // These bounds apply only to the first continuation byte; the loop widens them back to
        // 0x80..0xBF after it.
        unsigned char lo = 0x80, hi = 0xBF;
        unsigned long cp;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
            if (b == 0xE0)
                lo = 0xA0;
            if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
            if (b == 0xF0)
                lo = 0x90;
            if (b == 0xF4)
                hi = 0x8F;
        } else {
            out += Replacement; // a stray continuation byte, C0, C1 or F5..FF
            continue;
        }
        bool whole = true;
        for (int k = 0; k < more; ++k) {
            // Running out of input counts as a bad byte, so a sequence cut off at the end yields
            // one U+FFFD.
            unsigned char c = i < n ? (unsigned char)utf8[i] : 0; // 0 is never a continuation
            if (c < lo || c > hi) {
                // i is not advanced, so the valid bytes read so far are dropped together as a
                // single U+FFFD.
                whole = false; // the byte that broke the sequence starts the next one
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
            ++i;
            lo = 0x80;
            hi = 0xBF;
        }
        if (whole)
            Append(out, cp);
        else
            out += Replacement;
    }
    return out;
}

std::string Narrow(const std::wstring& utf16)
{
    std::string out;
    // Only a starting size: each unit can need up to three bytes.
    out.reserve(utf16.size());
    size_t i = 0, n = utf16.size();
    while (i < n) {
        unsigned long u = (unsigned short)utf16[i++];
        // A high surrogate pairs only with a low surrogate that directly follows it; otherwise it
        // falls through and is replaced on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i < n) {
            unsigned long v = (unsigned short)utf16[i];
            if (v >= 0xDC00 && v <= 0xDFFF) {
                ++i;
                Append(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                continue;
            }
        }
        Append(out, u >= 0xD800 && u <= 0xDFFF ? Replacement : u);
    }
    return out;
}

std::string Narrow(const wchar_t* utf16)
{
    return utf16 ? Narrow(std::wstring(utf16)) : std::string();
}
