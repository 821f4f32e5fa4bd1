// The string routines the check list's comparisons read with: file sizes, whole and real
// numbers, dates and times under given regional formats.
#include <gtest/gtest.h>

#include "base/StrRoutines.h"

namespace {

// Units are powers of 1024 and read without case; commas group digits, so "1,234 Kb" is 1234 x
// 1024 = 1263616 and "1,5 Kb" is 15 x 1024. The byte count wraps to 32 bits: 4 x 2^30 gives 0 and
// 4.5 x 2^30 gives 536870912. Half bytes round to even, 0.5 to 0 and 1.5 and 2.5 to 2; a bare
// number is bytes.
TEST(ParseFileSize, ReadsTheSizesAListShows)
{
    const struct {
        const char* Text;
        int Bytes;
    } cases[] = {
        { "1,234 Kb", 1263616 },
        { "1.5 MB", 1572864 },
        { "<1 Kb", 1 },
        { "size <1 kB here", 1 },
        { "512 B", 512 },
        { "900 b", 900 },
        { "1,5 Kb", 15360 },
        { "2 GB", static_cast<int>(2147483648u) },
        { "4 Gb", 0 },
        { "4.5 Gb", 536870912 },
        { "0.5 B", 0 },
        { "1.5 B", 2 },
        { "2.5 B", 2 },
        { "-1 Kb", -1024 },
        { "77", 77 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFileSize(c.Text), c.Bytes) << c.Text;
}

// Each text here has to throw EConvertError with "No Valid Size": trailing words, no number, a
// number with two points, or an exponent too large to hold.
TEST(ParseFileSize, ATextThatIsNoSizeFails)
{
    for (const char* text : { "12 KB free", "", "Kb", "abc", "1.2.3 MB", "1e999 Gb", "9e30 B" }) {
        try {
            ParseFileSize(text);
            ADD_FAILURE() << "\"" << text << "\" read as a size";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message, "No Valid Size") << text;
        }
    }
}

// A leading $ reads hexadecimal, whose 32 bits may set the sign, so $FFFFFFFF is -1. Decimal has
// to fit int32, and a sign or $ inside the digits fails. v is checked only when the read succeeds.
TEST(TryStrToInt, DecimalAndDollarHexWithin32Bits)
{
    const struct {
        const char* Text;
        bool Reads;
        std::int32_t Value;
    } cases[] = {
        { "0", true, 0 },
        { "-42", true, -42 },
        { "+7", true, 7 },
        { "2147483647", true, 2147483647 },
        { "-2147483648", true, INT32_MIN },
        { "2147483648", false, 0 },
        { "$1F", true, 31 },
        { "$01F", true, 31 },
        { "$FFFFFFFF", true, -1 },
        { "$100000000", false, 0 },
        { "$", false, 0 },
        { "5-3", false, 0 },
        { "-", false, 0 },
        { "", false, 0 },
        { "$1$2", false, 0 },
    };
    for (const auto& c : cases) {
        std::int32_t v = 12345;
        EXPECT_EQ(TryStrToInt(c.Text, v), c.Reads) << c.Text;
        if (c.Reads) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

// The third argument is the decimal separator, and the other mark is rejected. An exponent is
// accepted, but one that overflows a double, as 1E999, fails.
TEST(TryStrToFloat, TheSeparatorIsTheLocale)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("2.5", v, '.'));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_TRUE(TryStrToFloat("-1.25E1", v, '.'));
    EXPECT_DOUBLE_EQ(v, -12.5);
    EXPECT_TRUE(TryStrToFloat("2,5", v, ','));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(TryStrToFloat("2.5", v, ',')) << "a point under a comma locale";
    for (const char* text : { "", ".", "E5", "1E", "1..2", "1-2", "+", "1E999" })
        EXPECT_FALSE(TryStrToFloat(text, v, '.')) << text;
}

// Default-constructed settings read the month first. Dates come back as milliseconds from 30
// December 1899, 86400000 a day, so 12/31/1999 is day 36525. Impossible days, month 13, a
// day-first text, a missing year, another separator or trailing text all fail.
TEST(TryStrToDate, TheOrderOfTheShortDatePicture)
{
    TFormatSettings us;
    std::int64_t a = 0, b = 0;
    ASSERT_TRUE(TryStrToDate("12/31/1999", a, us));
    ASSERT_TRUE(TryStrToDate("1/1/2000", b, us));
    EXPECT_EQ(b - a, 86400000) << "one day apart";
    EXPECT_EQ(a, 36525LL * 86400000) << "days from 30 December 1899";
    ASSERT_TRUE(TryStrToDate("1/1/00", a, us));
    EXPECT_EQ(a, b) << "a two-digit year below 50 is 20xx";
    for (const char* text : { "2/30/2000", "13/1/2000", "31/12/1999", "1/1", "1-1-2000", "", "1/1/2000 x" })
        EXPECT_FALSE(TryStrToDate(text, a, us)) << text;
    ASSERT_TRUE(TryStrToDate("2/29/2000", a, us)) << "a leap day";

    TFormatSettings de;
    de.ShortDateFormat = "dd.MM.yyyy";
    de.DateSeparator = '.';
    ASSERT_TRUE(TryStrToDate("31.12.1999", a, de));
    ASSERT_TRUE(TryStrToDate("01.01.2000", b, de));
    EXPECT_EQ(b - a, 86400000);
}

// Times are milliseconds after midnight. 12 AM is hour 0 and 12 PM is noon, the markers read
// without case. The digits after the seconds' point count as milliseconds, so ".5" adds 5.
TEST(TryStrToTime, HoursMinutesSecondsAndTheHalvesOfTheDay)
{
    TFormatSettings f;
    const struct {
        const char* Text;
        bool Reads;
        std::int64_t Ms;
    } cases[] = {
        { "9:15", true, (9 * 60 + 15) * 60000LL },
        { "23:59:59", true, 86399000 },
        { "12:30 AM", true, 30 * 60000LL },
        { "12:00 PM", true, 12 * 3600000LL },
        { "1:00 pm", true, 13 * 3600000LL },
        { "1:02:03.5", true, 3723005 },
        { "24:00", false, 0 },
        { "13:00 PM", false, 0 },
        { "9:60", false, 0 },
        { "", false, 0 },
        { "9:", false, 0 },
    };
    for (const auto& c : cases) {
        std::int64_t v = -1;
        EXPECT_EQ(TryStrToTime(c.Text, v, f), c.Reads) << c.Text;
        if (c.Reads) {
            EXPECT_EQ(v, c.Ms) << c.Text;
        }
    }
    // TryStrToDateTime adds the time to the date's value; a bad time fails the whole text.
    std::int64_t d = 0, dt = 0;
    ASSERT_TRUE(TryStrToDate("1/1/2000", d, f));
    ASSERT_TRUE(TryStrToDateTime("1/1/2000 13:00", dt, f));
    EXPECT_EQ(dt - d, 13 * 3600000LL);
    ASSERT_TRUE(TryStrToDateTime("1/1/2000", dt, f));
    EXPECT_EQ(dt, d) << "a date alone is midnight";
    EXPECT_FALSE(TryStrToDateTime("1/1/2000 25:00", dt, f));
}

} // namespace
