#include "civil_date.h"

#include <array>
#include <cstddef>
#include <tuple>

#include "floor_division.h"
#include "notices.h"

namespace kelvaro {

namespace {

bool IsCalendarMonth(std::int32_t month) { return month >= 1 && month <= 12; }

// Days before each month of a common year, and the month lengths.
constexpr std::array<int, 12> kCommonDaysBefore = {0,   31,  59,  90,  120, 151,
                                                   181, 212, 243, 273, 304, 334};
constexpr std::array<int, 12> kCommonMonthLengths = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};

std::size_t MonthIndex(std::int32_t month) { return static_cast<std::size_t>(month - 1); }

// Leap years among 1..n, by the leap rule in LeapYear. (32 bits hold any
// year's magnitude, and divide faster than 64.)
std::int64_t LeapYearsUpTo(std::uint32_t n) {
  return std::int64_t{n / 4} - n / 100 + n / 400 - n / 3200;
}

}  // namespace

std::int64_t DayNumber(const CivilDate& date) {
  // From 1 March of year 0 on, the common case, without a leap test (as
  // Hinnant's days_from_civil): in years that begin on 1 March a leap day
  // ends its year, so before 1 March of year y lie January and February of
  // year 0 (59 days), 365 days a year and the 29 Februaries of years 1..y;
  // then come the months since March, which (153 m + 2) / 5 sums, and the day.
  if (IsCalendarMonth(date.month) && (date.year > 0 || (date.year == 0 && date.month > 2))) {
    const std::uint32_t y = static_cast<std::uint32_t>(date.year) - (date.month <= 2 ? 1 : 0);
    const auto m = static_cast<std::uint32_t>(date.month > 2 ? date.month - 3 : date.month + 9);
    return 365 * std::int64_t{y} + LeapYearsUpTo(y) + (153 * m + 2) / 5 + date.day + 59;
  }
  return DaysBeforeYear(date.year) + DaysBeforeMonth(date.month, LeapYear(date.year)) + date.day;
}

CivilDate DateOfDayNumber(std::int64_t day) {
  // A first guess from the mean year of 365.2425 days, then whole years.
  auto year = static_cast<std::int32_t>((day - 1) * 400 / 146097);
  while (DaysBeforeYear(year) >= day) --year;
  while (DaysBeforeYear(year + 1) < day) ++year;
  const bool leap = LeapYear(year);
  const auto day_of_year = static_cast<int>(day - DaysBeforeYear(year));
  std::int32_t month = 12;
  while (DaysBeforeMonth(month, leap) >= day_of_year) --month;
  return {year, month, day_of_year - DaysBeforeMonth(month, leap)};
}

int Weekday(std::int64_t day) {
  // 2009-12-24, day 734130, is a Thursday (3); so day 1, 1 January of year
  // 0, falls on a Sunday.
  return static_cast<int>(FloorMod(day + 5, 7));
}

int DaysBeforeMonth(std::int32_t month, bool leap) {
  if (!IsCalendarMonth(month)) return 0;
  return kCommonDaysBefore[MonthIndex(month)] + (leap && month > 2 ? 1 : 0);
}

int DaysInMonth(std::int32_t month, bool leap) {
  if (!IsCalendarMonth(month)) return 0;
  return kCommonMonthLengths[MonthIndex(month)] + (leap && month == 2 ? 1 : 0);
}

std::int64_t DaysBeforeYear(std::int32_t year) {
  // Year 0 is common (a multiple of 3200), and years mirror around it, so the
  // years before 0 hold the same leap years as 1..|year|.
  const std::int64_t y = year;
  if (y > 0) return 365 * y + LeapYearsUpTo(static_cast<std::uint32_t>(y - 1));
  return -(365 * -y + LeapYearsUpTo(static_cast<std::uint32_t>(-y)));
}

DayIntervalResult DayInterval(const CivilDate& start, const CivilDate& end) {
  // Later means a later year; for the same year a later month; only for the
  // same month does the day decide.
  if (std::tie(end.year, end.month, end.day) < std::tie(start.year, start.month, start.day)) {
    return {0, kEndBeforeStartNotice};
  }
  return {DayNumber(end) - DayNumber(start), {}};
}

}  // namespace kelvaro
