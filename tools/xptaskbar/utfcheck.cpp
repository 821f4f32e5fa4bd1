// xptaskbar_utfcheck: the UTF-8 <-> UTF-16 helpers against a table of well-formed and
// malformed input. Prints "PASS utf-<case>" or "FAIL utf-<case>: ..." per case.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "utf.h"

namespace {

// Counts failed checks across every Check call; main turns any count above zero into exit code 1.
int Failed = 0;

std::string Hex(const std::string& s)
{
    std::string out;
    // Room for two hex digits, the space and the terminator.
    char b[4];
    for (unsigned char c : s) {
        snprintf(b, sizeof(b), "%02X ", c);
        out += b;
    }
    return out;
}

std::string Hex(const std::wstring& s)
{
    std::string out;
    // Room for four hex digits, the space and the terminator.
    char b[8];
    for (wchar_t c : s) {
        snprintf(b, sizeof(b), "%04X ", (unsigned)(unsigned short)c);
        out += b;
    }
    return out;
}

// T picks the matching Hex overload, so a failure prints bytes for narrow results and 16-bit units
// for wide ones.
template <typename T> void Check(const std::string& name, const T& got, const T& want)
{
    if (got == want) {
        printf("PASS utf-%s\n", name.c_str());
    } else {
        printf("FAIL utf-%s: got [%s] expected [%s]\n", name.c_str(), Hex(got).c_str(), Hex(want).c_str());
        ++Failed;
    }
}

struct WidenCase {
    const char* Name;
    std::string In;
    std::wstring Want;
};

struct NarrowCase {
    const char* Name;
    std::wstring In;
    std::string Want;
};

} // namespace

int main()
{
    // Binary mode keeps each printed \n a bare \n for the scripts that read these lines.
    _setmode(_fileno(stdout), _O_BINARY);
    // U+FFFD, the unit that every malformed piece is expected to turn into.
    const wchar_t R = 0xFFFD;
    const WidenCase widen[] = {
        { "ascii", "Alpha 1", L"Alpha 1" },
        { "empty", "", L"" },
        { "cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", L"\x041F\x0440\x0438\x0432\x0435\x0442" },
        { "greek", "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC", L"\x0393\x03B5\x03B9\x03AC" },
        { "chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", L"\x4F60\x597D" },
        { "astral", "\xF0\x9F\x98\x80", L"\xD83D\xDE00" },
        { "highest", "\xF4\x8F\xBF\xBF", L"\xDBFF\xDFFF" },
        { "replacement-itself", "\xEF\xBF\xBD", std::wstring(1, R) },
        { "stray-continuation", "a\x80z", std::wstring { L'a', R, L'z' } },
        { "bad-lead-ff", "a\xFFz", std::wstring { L'a', R, L'z' } },
        { "overlong-2", "\xC0\xAF", std::wstring { R, R } },
        { "overlong-3", "\xE0\x80\xAF", std::wstring { R, R, R } },
        { "surrogate-encoded", "\xED\xA0\x80", std::wstring { R, R, R } },
        { "past-10ffff", "\xF4\x90\x80\x80", std::wstring { R, R, R, R } },
        { "lead-f5", "\xF5\x80", std::wstring { R, R } },
        { "truncated-at-end", "a\xE4\xBD", std::wstring { L'a', R } },
        { "truncated-before-ascii",
            "\xE4\xBD"
            "A",
            std::wstring { R, L'A' } },
        { "truncated-before-lead", "\xF0\x9F\xE4\xBD\xA0", std::wstring { R, 0x4F60 } },
    };
    // Each case is reported as "widen-<name>", so a name appears in exactly one PASS or FAIL line.
    for (const auto& c : widen)
        Check(std::string("widen-") + c.Name, Widen(c.In), c.Want);

    const NarrowCase narrow[] = {
        { "ascii", L"Alpha 1", "Alpha 1" },
        { "cyrillic", L"\x041F\x0440\x0438\x0432\x0435\x0442", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" },
        { "chinese", L"\x4F60\x597D", "\xE4\xBD\xA0\xE5\xA5\xBD" },
        { "pair", L"\xD83D\xDE00", "\xF0\x9F\x98\x80" },
        { "lone-high-at-end", std::wstring { L'a', 0xD83D }, "a\xEF\xBF\xBD" },
        { "lone-high-before-ascii", std::wstring { 0xD83D, L'a' },
            "\xEF\xBF\xBD"
            "a" },
        { "lone-low", std::wstring { 0xDE00, L'a' },
            "\xEF\xBF\xBD"
            "a" },
        { "pair-reversed", std::wstring { 0xDE00, 0xD83D }, "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { "high-high-low", std::wstring { 0xD83D, 0xD83D, 0xDE00 }, "\xEF\xBF\xBD\xF0\x9F\x98\x80" },
    };
    for (const auto& c : narrow)
        Check(std::string("narrow-") + c.Name, Narrow(c.In), c.Want);
    // A null pointer has to give an empty string rather than dereference anything.
    Check("narrow-null", Narrow((const wchar_t*)nullptr), std::string());

    // Every scalar value goes there and back unchanged, in as many bytes as UTF-8 gives it.
    unsigned long bad = 0, first = 0;
    // Surrogate code points are skipped because they are not scalar values and cannot round-trip.
    for (unsigned long cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::wstring w;
        // Builds the expected UTF-16 independently, with the same split into a surrogate pair that
        // Widen is expected to produce.
        if (cp < 0x10000)
            w = std::wstring(1, (wchar_t)cp);
        else
            w = std::wstring { (wchar_t)(0xD800 + ((cp - 0x10000) >> 10)),
                (wchar_t)(0xDC00 + ((cp - 0x10000) & 0x3FF)) };
        std::string u = Narrow(w);
        // For example, U+07FF must take 2 bytes and U+0800 must take 3, which catches overlong
        // output as well as wrong output.
        size_t len = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        // Only the total and the first failing code point are kept, so a broken range prints one
        // line instead of thousands.
        if (u.size() != len || Widen(u) != w) {
            if (!bad++)
                first = cp;
        }
    }
    if (bad) {
        printf("FAIL utf-round-trip-all: %lu code points, the first U+%04lX\n", bad, first);
        ++Failed;
    } else {
        printf("PASS utf-round-trip-all\n");
    }
    // A nonzero exit code tells the caller that at least one check failed.
    return Failed ? 1 : 0;
}
