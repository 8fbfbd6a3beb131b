#pragma once

#include <cstdint>
#include <limits>

#include "civil_date.h"

namespace kelvaro {

// The proleptic Gregorian calendar, the one numpy's datetime64[D] and
// PostgreSQL's date count by: every year divisible by 400 is a leap year, so
// it has 3200-02-29 and a leap year 0, where the tool's own calendar
// (civil_date.h) has neither. A Gregorian day here is a count of days since
// 1970-01-01, as numpy's. The two calendars agree on every date from
// 0000-03-01 to 3200-02-28, where one count is the other moved by a constant;
// elsewhere a face maps a day by its date (year, month, day), which keeps its
// label: 3300-01-01 is 3300-01-01 in both.

// Returns: the Gregorian day of the date y-m-d (Hinnant's days_from_civil).
// Requires: m 1-12, d 1 to the month's length; |y| below 2^55, so that the
// result fits.
constexpr std::int64_t GregorianDayOf(std::int64_t y, unsigned m, unsigned d) {
  // Years begin on 1 March, so that a leap day ends its year; eras of 400
  // years repeat exactly.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);                 // [0, 399]
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Returns: the Gregorian date of day `z` (Hinnant's civil_from_days).
// Requires: its year fits 32 bits, |z| below about 7.8 * 10^11.
CivilDate GregorianDateOf(std::int64_t z);

// The Gregorian days [kSameFrom, kSameTo) where the two calendars agree: a
// Gregorian day z is the tool's day z + kToDayNumber.
inline constexpr std::int64_t kSameFrom = GregorianDayOf(0, 3, 1);
inline constexpr std::int64_t kSameTo = GregorianDayOf(3200, 2, 29);
// The whole years in that range: 1 to 3199.
inline constexpr std::int32_t kSameFirstYear = 1;
inline constexpr std::int32_t kSameLastYear = 3199;
static_assert(GregorianDayOf(kSameFirstYear, 1, 1) >= kSameFrom &&
              GregorianDayOf(kSameFirstYear - 1, 1, 1) < kSameFrom &&
              GregorianDayOf(kSameLastYear + 1, 1, 1) <= kSameTo &&
              GregorianDayOf(kSameLastYear + 2, 1, 1) > kSameTo);
// DayNumber(1970-01-01): 1970 years of 365 days, and the leap years among
// 1..1969 (a leap year 0 is not the tool's).
inline constexpr std::int64_t kToDayNumber = 1970 * 365 + 1969 / 4 - 1969 / 100 + 1969 / 400 + 1;

// A day number no day has: the answer for a date the tool's calendar lacks.
inline constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();

// Returns: the tool's day number of Gregorian day `z`, through its date; or
// kNoDay for a date the tool's calendar lacks (29 February of a year
// divisible by 3200). Requires: as GregorianDateOf. The common case is
// inline, a range test and an add, and the answer a plain number: an array
// loop keeps it in a register (GCC 12 makes a std::optional's answer
// through the stack, and the loop then stalls on every element).
std::int64_t DayNumberOfGregorianByDate(std::int64_t z);
inline std::int64_t DayNumberOfGregorian(std::int64_t z) {
  if (z >= kSameFrom && z < kSameTo) [[likely]]
    return z + kToDayNumber;
  return DayNumberOfGregorianByDate(z);
}

// Returns: the Gregorian day of the tool's day number `day`, through its
// date. Requires: its year fits 32 bits. The common case is inline.
std::int64_t GregorianDayOfDayNumberByDate(std::int64_t day);
inline std::int64_t GregorianDayOfDayNumber(std::int64_t day) {
  const std::int64_t z = day - kToDayNumber;
  if (z >= kSameFrom && z < kSameTo) [[likely]]
    return z;
  return GregorianDayOfDayNumberByDate(day);
}

}  // namespace kelvaro
