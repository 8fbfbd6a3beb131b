#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The calendar of this tool: Gregorian with one more exception, multiples of
// 3200 are common years. Years, months and days are whatever the date texts
// spell; nothing here rejects month 13 or day 32, they simply flow through the
// arithmetic.

// Returns: 1 if `year` is a leap year, else 0. Defined for every 32-bit value.
int LeapYear(std::int32_t year);

// Returns: 365 when `leap` is 0, else 366.
int YearLength(int leap);

// Returns: the days of the months before `month` in a year: the common-year
// count when `leap` is 0, the leap-year count otherwise; 0 for a month outside
// 1-12, which has no place in the year.
int DaysBeforeMonth(std::int32_t month, int leap);

// Returns: the days in `month` (1-12) of a year; 0 for any other month.
int DaysInMonth(std::int32_t month, int leap);

// Returns: the signed number of days from 1 January of year 0 to 1 January of
// `year`, so that DaysBeforeYear(y + 1) - DaysBeforeYear(y) equals
// YearLength(LeapYear(y)) for every y. Its magnitude stays below 2^40 for any
// 32-bit year.
std::int64_t DaysBeforeYear(std::int32_t year);

// Preconditions: `start` and `end` are DateTexts, "YYYY-MM-DD"; only the
// pieces at 1-4, 6-7 and 9-10 are read, each with TextToInt.
// Returns: the days from start to end as decimal text; or, when end lies
// before start (by year, then month, then day), the empty text after the
// notice that says so.
// Throws: EConvertError for a piece that is not an integer.
std::string DayInterval(std::string_view start, std::string_view end);
