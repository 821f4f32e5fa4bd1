/*
 * Checks the UTF-8 and UTF-16 conversions. Text in any script must survive a round trip unchanged.
 * Malformed input in either direction must become U+FFFD replacement characters. The counting and
 * cutting helpers must treat each multi-byte sequence as one whole character.
 */
#include <gtest/gtest.h>

#include "base/Utf.h"

namespace {

TEST(Utf, RoundTripsEveryScriptAndPlaneUnchanged)
{
    for (const char* text :
        { "", "Notepad - a.txt", "Привет", "Γειά σου", "你好，世界", "emoji \xF0\x9F\x98\x80 end", "\xEF\xBF\xBD" }) {
        std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16ToUtf8(wide), text);
    }
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string { 0xD83D, 0xDE00 })) << "a pair of surrogates";
    EXPECT_EQ(Utf8ToUtf16("\xD0\x96"), std::u16string(1, u'\u0416'));
}

TEST(Utf, BrokenInputBecomesReplacementCharacters)
{
    struct TCase {
        const char* Name;
        std::string Utf8;
        std::u16string Expected;
    };
    // The expected strings show one replacement per rejected byte: two for the two-byte cases,
    // three and four for the longer ones. A lead followed by ASCII is replaced alone, so the ASCII
    // byte after it is kept.
    const TCase cases[] = {
        { "lone continuation", "a\x80z", u"a\uFFFDz" },
        { "cut at the end", "ab\xE4\xBD", u"ab\uFFFD\uFFFD" },
        { "overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD" },
        { "encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },
        { "past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "lead then ASCII",
            "\xE4"
            "a",
            u"\uFFFDa" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Expected) << c.Name;

    EXPECT_EQ(Utf16ToUtf8(std::u16string { u'a', 0xD800, u'b' }),
        "a\xEF\xBF\xBD"
        "b")
        << "a high surrogate alone";
    EXPECT_EQ(Utf16ToUtf8(std::u16string { 0xDC00 }), "\xEF\xBF\xBD") << "a low surrogate alone";
    EXPECT_EQ(Utf16ToUtf8(std::u16string { 0xD800 }), "\xEF\xBF\xBD") << "a high surrogate at the end";
}

TEST(Utf, CharactersAreCountedAndCutWhole)
{
    const std::string hello = "你好"; // 3 bytes each
    EXPECT_EQ(Utf8Length(hello), 2u);
    EXPECT_EQ(Utf8Length("a\x80z"), 3u);
    // Utf8CharBoundary rounds a byte offset down to the start of the character that holds it and
    // clamps offsets past the end to the size. Offsets 2 and 5 fall back to 0 and 3, and 99
    // becomes 6.
    EXPECT_EQ(Utf8CharBoundary(hello, 0), 0u);
    EXPECT_EQ(Utf8CharBoundary(hello, 2), 0u) << "inside the first character";
    EXPECT_EQ(Utf8CharBoundary(hello, 3), 3u);
    EXPECT_EQ(Utf8CharBoundary(hello, 5), 3u);
    EXPECT_EQ(Utf8CharBoundary(hello, 6), 6u);
    EXPECT_EQ(Utf8CharBoundary(hello, 99), 6u);
}

} // namespace
