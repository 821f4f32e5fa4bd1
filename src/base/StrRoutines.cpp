/*
 * Reads texts as file sizes, 32-bit integers, floating-point numbers, dates and times without
 * throwing, except ParseFileSize. Small scanners each advance a shared index i through the text,
 * skip blanks before a number or separator, and return false on a failed read. The public Try
 * functions chain these scanners and then require that only blanks remain. Dates become a day
 * count from 30 December 1899, and a date with a time becomes milliseconds. ParseFileSize raises
 * EConvertError when its text does not read.
 */
#include "base/StrRoutines.h"

#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of 0-9, A-F or a-f ("C" gives 12), and -1 for any other character, which TryStrToInt
// takes as a failed read.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// s without every occurrence of what, compared without regard to the case of a-z.
std::string RemoveNoCase(const std::string& s, const std::string& what)
{
    // UpperCaseAZ changes bytes one for one, so up and s keep the same indices, and a match found
    // in up is skipped in s.
    const std::string up = UpperCaseAZ(s);
    const std::string key = UpperCaseAZ(what);
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // An empty key would match at every index without advancing i, so it is never tried and s
        // comes back whole.
        if (!key.empty() && up.compare(i, key.size(), key) == 0) {
            i += key.size();
            continue;
        }
        out += s[i++];
    }
    return out;
}

std::string RemoveChar(const std::string& s, char c)
{
    std::string out;
    for (char ch : s)
        if (ch != c)
            out += ch;
    return out;
}

// Reads up to 9 digits at s[i]; false when there is none.
bool ScanNumber(const std::string& s, size_t& i, int& value, int& digits)
{
    while (i < s.size() && s[i] == ' ')
        ++i;
    value = 0;
    digits = 0;
    // Nine digits at most keep value inside int: 999999999 is the largest it can reach.
    while (i < s.size() && IsDigit(s[i]) && digits < 9) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    // A tenth digit left behind fails the read, so "1234567890" returns false instead of
    // 123456789.
    return digits > 0 && !(i < s.size() && IsDigit(s[i]));
}

bool ScanChar(const std::string& s, size_t& i, char c)
{
    // Blanks before a separator are skipped, unless the separator is itself a blank, which must
    // then be the very next character.
    while (i < s.size() && s[i] == ' ' && c != ' ')
        ++i;
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool IsLeapYear(int y)
{
    // A year divisible by 100 is a leap year only when 400 divides it too.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // m must be 1 to 12; ScanDate checks the month before calling, and the order of its tests
    // keeps days[m - 1] in range.
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Days from 30 December 1899 to the civil date.
std::int64_t DaySerial(int y, int m, int d)
{
    // January and February count as months of the year before, so the leap day falls at the end of
    // a counted year.
    y -= m <= 2;
    // Eras of 400 years, 146097 days, repeat exactly; subtracting 399 makes the division round
    // down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year from 1 March: March gives (153 * 0 + 2) / 5 = 0, January gives (153 * 10 +
    // 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0, and 25569 is added.
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

constexpr std::int64_t MsPerDay = 86400000;

// The date at s[i], advancing i past it.
bool ScanDate(const std::string& s, size_t& i, std::int64_t& days, const TFormatSettings& f)
{
    // The order of day, month and year as the short date picture names them first.
    std::string order;
    // Only the first D, M and Y count: "dd.MM.yyyy" gives "DMY" and "M/d/yyyy" gives "MDY".
    for (char c : UpperCaseAZ(f.ShortDateFormat))
        if ((c == 'D' || c == 'M' || c == 'Y') && order.find(c) == std::string::npos)
            order += c;
    // A picture naming fewer than three of the letters falls back to month, day, year.
    if (order.size() != 3)
        order = "MDY";
    int n[3], digits[3];
    for (int k = 0; k < 3; ++k) {
        // The separator is required between the numbers, not before the first, and blanks may
        // stand around it.
        if (k > 0 && !ScanChar(s, i, f.DateSeparator))
            return false;
        if (!ScanNumber(s, i, n[k], digits[k]))
            return false;
    }
    int d = 0, m = 0, y = 0, yDigits = 0;
    for (int k = 0; k < 3; ++k) {
        if (order[k] == 'D')
            d = n[k];
        else if (order[k] == 'M')
            m = n[k];
        else {
            y = n[k];
            yDigits = digits[k];
        }
    }
    // One- or two-digit years are windowed, so 49 reads as 2049, 50 as 1950 and 5 as 2005; a
    // three-digit "049" stays year 49.
    if (yDigits <= 2)
        y += y < 50 ? 2000 : 1900;
    // The month is tested before DaysInMonth uses it; a 31 in a 30-day month, or 29 February
    // outside a leap year, fails.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    days = DaySerial(y, m, d);
    return true;
}

bool ScanAmPm(const std::string& s, size_t& i, const std::string& marker)
{
    const std::string key = UpperCaseAZ(marker);
    while (i < s.size() && s[i] == ' ')
        ++i;
    // An empty marker never matches, and case is ignored: "pm" matches "PM".
    if (key.empty() || UpperCaseAZ(s.substr(i, key.size())) != key)
        return false;
    i += key.size();
    return true;
}

bool ScanTime(const std::string& s, size_t& i, std::int64_t& ms, const TFormatSettings& f)
{
    int h = 0, m = 0, sec = 0, milli = 0, digits = 0;
    if (!ScanNumber(s, i, h, digits))
        return false;
    if (ScanChar(s, i, f.TimeSeparator)) {
        if (!ScanNumber(s, i, m, digits))
            return false;
        if (ScanChar(s, i, f.TimeSeparator)) {
            if (!ScanNumber(s, i, sec, digits))
                return false;
            if (ScanChar(s, i, f.DecimalSeparator) && !ScanNumber(s, i, milli, digits))
                return false;
        }
    }
    int half = -1; // -1 none, 0 AM, 1 PM
    // A failed ScanAmPm may already have skipped blanks, so i is put back before each further try
    // and when none matches.
    const size_t before = i;
    if (ScanAmPm(s, i, f.TimeAMString) || ScanAmPm(s, (i = before), "AM"))
        half = 0;
    else if (ScanAmPm(s, (i = before), f.TimePMString) || ScanAmPm(s, (i = before), "PM"))
        half = 1;
    else
        i = before;
    if (half >= 0) {
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes
        // 13.
        if (h < 1 || h > 12)
            return false;
        h = h % 12 + 12 * half;
    }
    if (h > 23 || m > 59 || sec > 59 || milli > 999)
        return false;
    // Example: 13:05:07 gives ((13 * 60 + 5) * 60 + 7) * 1000 = 47107000.
    ms = ((static_cast<std::int64_t>(h) * 60 + m) * 60 + sec) * 1000 + milli;
    return true;
}

bool AtEnd(const std::string& s, size_t i)
{
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i == s.size();
}

} // namespace

std::string UpperCaseAZ(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string KeepChars(const std::string& s, const std::string& Allowed)
{
    std::string out;
    for (char c : s)
        if (Allowed.find(c) != std::string::npos)
            out += c;
    return out;
}

bool TryStrToInt(const std::string& s, std::int32_t& value)
{
    size_t i = 0;
    bool negative = false;
    // A minus sets negative and a plus is consumed; a lone sign or an empty text fails just below.
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    if (i == s.size())
        return false;
    std::uint64_t v = 0;
    if (s[i] == '$') {
        if (++i == s.size())
            return false;
        for (; i < s.size(); ++i) {
            const int h = HexValue(s[i]);
            if (h < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(h);
            // Tested after every digit, so a value past FFFFFFFF fails while leading zeros do not.
            if (v > 0xFFFFFFFFu)
                return false;
        }
        // Hexadecimal reaches the sign bit: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - v : v);
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i]))
            return false;
        v = v * 10 + static_cast<unsigned>(s[i] - '0');
        // One past the largest positive value passes here for the sake of -2147483648; the test
        // after the loop refuses it without a minus.
        if (v > 0x80000000u)
            return false;
    }
    if (!negative && v > 0x7FFFFFFFu)
        return false;
    // The minus is applied in 64 bits, so negating 2147483648 does not overflow before the cast.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v)) : static_cast<std::int32_t>(v);
    return true;
}

bool TryStrToFloat(const std::string& s, double& value, char DecimalSeparator)
{
    // Checked here, then handed to strtod in the point's form (the C locale is never changed).
    std::string text;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        text += s[i++];
    int digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        text += s[i++], ++digits;
    // Whatever the locale's separator, strtod gets a point, which the unchanged C locale reads.
    if (i < s.size() && s[i] == DecimalSeparator) {
        text += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            text += s[i++], ++digits;
    }
    // A digit is needed before or after the separator: "." and "-" fail, while ".5" and "5." read.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        text += 'E';
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            text += s[i++];
        int exponent = 0;
        while (i < s.size() && IsDigit(s[i]))
            text += s[i++], ++exponent;
        // An exponent marker needs a digit, so "1e" and "1e+" fail.
        if (exponent == 0)
            return false;
    }
    // Anything left over, such as a blank, a second separator or a grouping comma, fails the read.
    if (i != s.size())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // A value beyond double's range, such as 1e999, comes back infinite and is refused.
    if (!end || *end != '\0' || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryStrToDate(const std::string& s, std::int64_t& value, const TFormatSettings& formats)
{
    size_t i = 0;
    std::int64_t days = 0;
    // Only blanks may follow the date; the day count becomes milliseconds at midnight.
    if (!ScanDate(s, i, days, formats) || !AtEnd(s, i))
        return false;
    value = days * MsPerDay;
    return true;
}

bool TryStrToTime(const std::string& s, std::int64_t& value, const TFormatSettings& formats)
{
    size_t i = 0;
    std::int64_t ms = 0;
    if (!ScanTime(s, i, ms, formats) || !AtEnd(s, i))
        return false;
    value = ms;
    return true;
}

bool TryStrToDateTime(const std::string& s, std::int64_t& value, const TFormatSettings& formats)
{
    size_t i = 0;
    std::int64_t days = 0, ms = 0;
    if (!ScanDate(s, i, days, formats))
        return TryStrToTime(s, value, formats);
    if (!AtEnd(s, i)) {
        // ScanDate stops right after the year's digits, so a blank must follow there before the
        // time; a date alone keeps ms at 0.
        if (i >= s.size() || s[i] != ' ' || !ScanTime(s, i, ms, formats) || !AtEnd(s, i))
            return false;
    }
    value = days * MsPerDay + ms;
    return true;
}

int ParseFileSize(const std::string& SizeText)
{
    // Any text holding "<1 KB", in any case, counts as one byte before the number is read.
    if (UpperCaseAZ(SizeText).find("<1 KB") != std::string::npos)
        return 1;
    std::string s = RemoveChar(SizeText, ',');
    const std::string up = UpperCaseAZ(s);
    double factor = 1;
    // Units are tried largest first and only one is removed; text with none loses a " B" and is
    // read as bytes.
    if (up.find(" GB") != std::string::npos) {
        s = RemoveNoCase(s, " GB");
        factor = 1073741824.0;
    } else if (up.find(" MB") != std::string::npos) {
        s = RemoveNoCase(s, " MB");
        factor = 1048576.0;
    } else if (up.find(" KB") != std::string::npos) {
        s = RemoveNoCase(s, " KB");
        factor = 1024.0;
    } else {
        s = RemoveNoCase(s, " B");
    }
    // Blanks are removed only after the unit, whose leading blank is part of what is searched for.
    s = RemoveChar(s, ' ');
    double v = 0;
    if (!TryStrToFloat(s, v, '.'))
        throw EConvertError("No Valid Size");
    // Example: "1,234 KB" drops its comma and unit to 1234, and 1234 * 1024 gives 1263616.
    const double product = v * factor;
    // Rounded as the default rounding mode does (half to even); beyond 64 bits there is no size.
    const double rounded = std::nearbyint(product);
    // The bound keeps the conversion to int64 defined; a NaN fails the test too.
    if (!(std::fabs(rounded) < 9.2e18))
        throw EConvertError("No Valid Size");
    const auto whole = static_cast<std::int64_t>(rounded);
    // Only the low 32 bits remain: 4 GB, 4294967296, comes back as 0, and 3 GB comes back
    // negative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
}
