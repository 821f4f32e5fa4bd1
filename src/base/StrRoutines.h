#pragma once
// String routines the check list's comparisons read their texts with: file sizes, whole numbers,
// floating-point numbers, dates and times. Plain functions of their text (and the regional
// formats where the reading depends on them), so they can be called and tested on their own.
#include <cstdint>
#include <string>

#include "base/SysUtils.h"

// A text that does not read as what was asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The regional formats dates, times and numbers are read with (the user's locale).
struct TFormatSettings {
    char DecimalSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    // The short date picture ("M/d/yyyy"): only the order of day, month and year is read from it.
    std::string ShortDateFormat = "M/d/yyyy";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
};

// The byte count of a file-size text: "1,234 Kb" 1263616, "1.5 MB" 1572864, "<1 Kb" 1, "512 B"
// 512. Commas are dropped, the number is read with a point whatever the locale, the product is
// rounded half to even and kept in 32 bits (4 Gb wraps). Raises EConvertError "No Valid Size".
int ParseFileSize(const std::string& SizeText);

// a-z to A-Z; every other byte stays.
std::string UpperCaseAZ(const std::string& s);
// The characters of s found in Allowed, in order.
std::string KeepChars(const std::string& s, const std::string& Allowed);
// A 32-bit integer: optional sign and decimal digits, or "$" and up to 8 hexadecimal digits (which
// may set the sign bit). Anything else, or a value outside 32 bits, does not read.
bool TryStrToInt(const std::string& s, std::int32_t& value);
// Optional sign, digits with at most one DecimalSeparator, optional exponent; at least one digit.
bool TryStrToFloat(const std::string& s, double& value, char DecimalSeparator);
// Dates and times as milliseconds from 30 December 1899, for ordering. A date is day, month and
// year in the order of ShortDateFormat, separated by DateSeparator (a two-digit year is 19xx from
// 50, 20xx below); a time is hours[:minutes[:seconds[.milliseconds]]] with TimeSeparator and an
// optional AM/PM string; a date-time is a date, blanks, then a time.
bool TryStrToDate(const std::string& s, std::int64_t& value, const TFormatSettings& formats);
bool TryStrToTime(const std::string& s, std::int64_t& value, const TFormatSettings& formats);
bool TryStrToDateTime(const std::string& s, std::int64_t& value, const TFormatSettings& formats);
