#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar.h"

// The counts people ask for beside the day count, for dates as NormalizeDate
// accepts them (calendar days). A span is a half-open range of day numbers
// [first, last): the start counted, the end not, as the day count does;
// counting both ends is the span [first, last + 1).

// Whole years, months and days from `start` to `end`.
struct YearsMonthsDays {
  std::int64_t years = 0;
  std::int64_t months = 0;  // 0-11
  std::int64_t days = 0;    // 0-30
  friend bool operator==(const YearsMonthsDays&, const YearsMonthsDays&) = default;
};

// Returns: the whole months from `start` to `end`, less one when the end's
// day of the month lies before the start's; then the days from the start
// moved on by those months (its day cut to the month's last) to the end.
// Requires: start <= end.
YearsMonthsDays Breakdown(const CivilDate& start, const CivilDate& end);

// Returns: the days Monday to Friday in [first, last); 0 when last <= first.
// Constant time.
std::int64_t WeekdaysIn(std::int64_t first, std::int64_t last);

// Returns: the day `n` days Monday to Friday after `from` (before it, for a
// negative n), counting from the day after: `from` itself is none of them,
// and n = 0 gives `from`.
std::int64_t AddWeekdays(std::int64_t from, std::int64_t n);

// China's working days, by the State Council's yearly holiday notices
// (data/holidays-cn.csv, compiled in): Monday to Friday, less the days off
// they name, plus the weekend days they make working days.

// Returns: the years whose notice the data holds, rising.
const std::vector<std::int32_t>& ChinaScheduleYears();

// A count or a date that needs the schedule of years the data lacks.
struct ChinaScheduleAnswer {
  std::optional<std::int64_t> value;        // set exactly when every year is known
  std::vector<std::int32_t> unknown_years;  // rising
};

// Returns: China's working days in [first, last); or, when the span reaches
// (counts a day of) a year the data does not cover, those years.
ChinaScheduleAnswer ChinaWorkdaysIn(std::int64_t first, std::int64_t last);

// Returns: the day `n` China working days after `from` (before, for a
// negative n), counted as AddWeekdays counts; or the first year it reached
// that the data does not cover.
ChinaScheduleAnswer AddChinaWorkdays(std::int64_t from, std::int64_t n);

// Returns: `years` (rising) as the tool names them: runs as 2005–2006年,
// single years as 2027年, joined with 、.
std::string YearsText(const std::vector<std::int32_t>& years);

// Returns: the details of a count from `start` to `end` (start <= end), as
// the window shows them beside its result, one line each:
//   含首尾共9天
//   1年2个月3天，即61周3天   (zero parts left out; no weeks under 7 days)
//   工作日6天（按国务院节假日安排）, or, where the schedule lacks a year the
//   span reaches, the Monday-to-Friday count: 工作日6天（仅除周末；2027年的节假日安排未知）
std::string CountDetails(const CivilDate& start, const CivilDate& end);
