#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

// China's lunar calendar (农历) and the 24 solar terms (节气), 1901 to 2100,
// as data/lunar-years.csv and data/solar-terms.csv give them: computed from
// astronomy by the rules of GB/T 33661-2017 (data/lunar.md).

// A day of the lunar calendar.
struct LunarDate {
  std::int32_t year = 0;  // the Gregorian year its first month (正月) begins in
  int month = 0;          // 1 (正月) to 12 (腊月)
  bool leap = false;      // a leap month (闰月), after the month of the same number
  int day = 0;            // 1 to 30
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The days the lunar data covers: 1901-01-01 to 2100-12-31.
inline constexpr std::int32_t kLunarFirstCovered = 1901;
inline constexpr std::int32_t kLunarLastCovered = 2100;

// Returns: the lunar date of day number `day` (civil_date.h), or nothing
// outside the days the data covers.
std::optional<LunarDate> LunarDateOf(std::int64_t day);

// Returns: the day number of the last day of lunar year `year` (除夕: 廿九 or
// 三十 of its twelfth month), or nothing outside the years covered.
std::optional<std::int64_t> LunarYearEnd(std::int32_t year);

// Returns: the day number of `date`, or nothing when no such lunar day
// exists within the days covered.
std::optional<std::int64_t> DayOfLunarDate(const LunarDate& date);

// Returns: the solar term that falls on day number `day`, 0 (小寒) to 23
// (冬至) in the order of the Gregorian year, or nothing.
std::optional<int> SolarTermOn(std::int64_t day);

// Returns: the day number on which solar term `term` (0 to 23) falls in
// Gregorian year `year`, or nothing outside the years covered.
std::optional<std::int64_t> SolarTermDay(std::int32_t year, int term);

// A lunar date in four bytes, for tables: the month's top bit marks a leap
// month.
struct PackedLunarDate {
  std::int16_t year = 0;
  std::uint8_t month_and_leap = 0;  // month | 0x80 for a leap month
  std::uint8_t day = 0;
  LunarDate Unpacked() const { return {year, month_and_leap & 0x7F, month_and_leap >= 0x80, day}; }
};

// Every covered day's lunar date and solar term, one lookup a day where
// LunarDateOf walks a year's months: for answering many dates at memory
// speed. Day number d (first <= d < first + dates.size()) is dates[d - first].
struct LunarDays {
  std::int64_t first = 0;              // 1901-01-01's day number
  std::vector<PackedLunarDate> dates;  // 73,049 days, to 2100-12-31
  std::vector<std::int8_t> terms;      // the solar term on each, or -1
};

// Returns: the table, built on the first call (safe from several threads).
const LunarDays& LunarDayTable();

// Returns: the name of solar term `term` (0 to 23): 小寒 ... 冬至.
std::string_view SolarTermName(int term);

// Returns: `date` as its text: the year's 干支 and 年, the month (正月, 二月
// ... 十月, 冬月, 腊月; 闰四月 for a leap month), the day (初一 ... 三十), as
// 丙午年腊月廿九.
std::string LunarText(const LunarDate& date);

// Returns: `date`'s month and day alone, as 腊月廿九 or 闰四月初一.
std::string LunarMonthDayText(const LunarDate& date);

}  // namespace kelvaro
