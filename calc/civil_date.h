#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro {

// The calendar of this tool: Gregorian with one more exception, multiples of
// 3200 are common years. Nothing here rejects month 13 or day 32: such values
// flow through the arithmetic, counted on from the month's or year's start.

// A day as the date texts spell it: any 32-bit year, month and day.
struct CivilDate {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Returns: whether `year` is a leap year. Defined for every 32-bit value.
inline bool LeapYear(std::int32_t year) {
  // Leap rule: divisible by 4 and not by 100, or divisible by 400 and not by
  // 3200. A negative year is judged like its absolute value, which for every
  // 32-bit year, -2147483648 included, fits an unsigned 32-bit integer.
  const auto magnitude = static_cast<std::uint32_t>(year);
  const std::uint32_t y = year < 0 ? 0u - magnitude : magnitude;
  return y % 4 == 0 && (y % 100 != 0 || (y % 400 == 0 && y % 3200 != 0));
}

// Returns: the days of the months before `month` (1-12) in a year; 0 for a
// month outside 1-12, which has no place in the year.
int DaysBeforeMonth(std::int32_t month, bool leap);

// Returns: the days in `month` (1-12) of a year; 0 for any other month.
int DaysInMonth(std::int32_t month, bool leap);

// Returns: the signed number of days from 1 January of year 0 to 1 January of
// `year`, so that DaysBeforeYear(y + 1) - DaysBeforeYear(y) is
// 366 for a leap year y and 365 for any other. Its magnitude stays below 2^40 for any
// 32-bit year.
std::int64_t DaysBeforeYear(std::int32_t year);

// Returns: the number of `date` in a count of days: 1 January of year 0 is
// day 1, and each day is one more than the day before, so that differences
// count days and day numbers modulo 7 follow the week. Out-of-calendar
// months and days count on from the month's or year's start, as below.
// |result| < 2^40 + 2^32 for any 32-bit pieces.
std::int64_t DayNumber(const CivilDate& date);

// Returns: the calendar date of day number `day`, with month 1-12 and a day
// within its month. Defined for the day numbers of 32-bit years.
CivilDate DateOfDayNumber(std::int64_t day);

// Returns: the day of the week of day number `day`: 0 Monday ... 6 Sunday.
int Weekday(std::int64_t day);

// What DayInterval found: a count, or the notice that there is none.
struct DayIntervalResult {
  std::int64_t days = 0;    // meaningful when `notice` is empty
  std::string_view notice;  // kEndBeforeStartNotice, or empty
};

// Returns: the days from `start` to `end`; or, when `end` lies before `start`
// (by year, then month, then day), kEndBeforeStartNotice. Out-of-calendar
// days count on from the first of their month (2009-02-30 is 2009-03-02).
// The count's magnitude stays below 2^41 for any 32-bit pieces.
DayIntervalResult DayInterval(const CivilDate& start, const CivilDate& end);

}  // namespace kelvaro
