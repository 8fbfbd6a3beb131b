#include "calendar.h"

#include <array>
#include <cstddef>
#include <tuple>

#include "notice.h"
#include "substring.h"
#include "text_to_int.h"

namespace {

constexpr std::array<int, 12> kCommonMonthLengths = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};

bool IsCalendarMonth(std::int32_t month) { return month >= 1 && month <= 12; }

// Leap years among 1..n for n >= 0, by the leap rule below.
std::int64_t LeapYearsUpTo(std::int64_t n) { return n / 4 - n / 100 + n / 400 - n / 3200; }

struct Date {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
};

Date ReadDate(std::string_view text) {
  const std::int32_t year = TextToInt(Sub(text, 1, 4));
  const std::int32_t month = TextToInt(Sub(text, 6, 2));
  const std::int32_t day = TextToInt(Sub(text, 9, 2));
  return {year, month, day};
}

// Days from 1 January of year 0, with days outside the month counted on
// from its first day.
std::int64_t DayNumber(const Date& date) {
  return DaysBeforeYear(date.year) + DaysBeforeMonth(date.month, LeapYear(date.year)) + date.day;
}

}  // namespace

int LeapYear(std::int32_t year) {
  // Leap rule: divisible by 4 and not by 100, or divisible by 400 and not by
  // 3200. A negative year is judged like its absolute value; widening first
  // keeps -2147483648 defined.
  const std::int64_t y = year < 0 ? -static_cast<std::int64_t>(year) : year;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || (y % 400 == 0 && y % 3200 != 0);
  return leap ? 1 : 0;
}

int YearLength(int leap) { return leap == 0 ? 365 : 366; }

int DaysBeforeMonth(std::int32_t month, int leap) {
  if (!IsCalendarMonth(month)) return 0;
  int days = 0;
  for (int m = 1; m < month; ++m) days += DaysInMonth(m, leap);
  return days;
}

int DaysInMonth(std::int32_t month, int leap) {
  if (!IsCalendarMonth(month)) return 0;
  const int february_extra = (month == 2 && leap != 0) ? 1 : 0;
  return kCommonMonthLengths[static_cast<std::size_t>(month - 1)] + february_extra;
}

std::int64_t DaysBeforeYear(std::int32_t year) {
  // Year 0 is common (a multiple of 3200), and years mirror around it, so the
  // years before 0 hold the same leap years as 1..|year|.
  const std::int64_t y = year;
  if (y > 0) return 365 * y + LeapYearsUpTo(y - 1);
  return -(365 * -y + LeapYearsUpTo(-y));
}

std::string DayInterval(std::string_view start, std::string_view end) {
  const Date from = ReadDate(start);
  const Date to = ReadDate(end);
  // Later means a later year; for the same year a later month; only for the
  // same month does the day decide.
  if (std::tie(to.year, to.month, to.day) < std::tie(from.year, from.month, from.day)) {
    ShowNotice("截止日期不能早于起始日期！", kWarningCaption);
    return {};
  }
  return std::to_string(DayNumber(to) - DayNumber(from));
}
