#include "day_counts.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Floor division and its remainder, for negative years and day numbers.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Day number 2 is a Monday (Weekday), which anchors the week below.
constexpr std::int64_t kMonday = 2;

// The days Monday to Friday among the day numbers from kMonday up to, not
// including, `day` (negative before kMonday): five for each whole week.
std::int64_t WeekdaysBefore(std::int64_t day) {
  return 5 * FloorDiv(day - kMonday, 7) + std::min<std::int64_t>(5, FloorMod(day - kMonday, 7));
}

// The smallest day number x with WeekdaysBefore(x) == t: x - 1 is the t-th
// weekday from kMonday on.
std::int64_t FirstWithWeekdaysBefore(std::int64_t t) {
  const std::int64_t weeks = FloorDiv(t - 1, 5);
  return kMonday + 7 * weeks + (t - 5 * weeks);
}

// The changes of the ordinary week by the notices, rising: each is
// YYYYMMDD * 10 + 1 for a day off, + 0 for a working day.
constexpr std::int32_t kChanges[] = {
#include "china_schedule_table.inc"
};

struct Schedule {
  std::vector<std::int32_t> years;  // covered, rising
  // The days from the first covered year's start to the last one's end,
  // [from, to), and the working days before each: workdays_before[d - from]
  // counts [from, d), for d in [from, to]. A count is then two lookups.
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::vector<std::int32_t> workdays_before;
  // The end of the first run of covered years: spans within [from, run_to)
  // need no look at their years.
  std::int64_t run_to = 0;
};

const Schedule& TheSchedule() {
  static const Schedule schedule = [] {
    Schedule s;
    for (const std::int32_t change : kChanges) {
      // A year is covered when its own notice gives it a day off: a year met
      // only by the next notice's make-up days (2006-12-30) is not.
      const std::int32_t year = change / 100000;
      const bool off = change % 10 == 1;
      if (off && (s.years.empty() || s.years.back() != year)) s.years.push_back(year);
    }
    s.from = DayNumber({s.years.front(), 1, 1});
    s.to = DayNumber({s.years.back() + 1, 1, 1});
    std::size_t run = 1;
    while (run < s.years.size() && s.years[run] == s.years[run - 1] + 1) ++run;
    s.run_to = DayNumber({s.years[run - 1] + 1, 1, 1});
    // Walk the days and the changes together: a changed day is what its
    // notice says, any other day what its weekday says.
    s.workdays_before.reserve(static_cast<std::size_t>(s.to - s.from + 1));
    s.workdays_before.push_back(0);
    const std::int32_t* change = std::begin(kChanges);
    std::int32_t counted = 0;
    for (std::int64_t day = s.from; day < s.to; ++day) {
      bool workday = Weekday(day) < 5;
      for (; change != std::end(kChanges); ++change) {
        const CivilDate date = {*change / 100000, *change / 1000 % 100, *change / 10 % 100};
        const std::int64_t changed = DayNumber(date);
        if (changed > day) break;
        if (changed == day) workday = *change % 10 == 0;
      }
      counted += workday ? 1 : 0;
      s.workdays_before.push_back(counted);
    }
    return s;
  }();
  return schedule;
}

bool Covered(std::int32_t year) {
  const std::vector<std::int32_t>& years = TheSchedule().years;
  return std::binary_search(years.begin(), years.end(), year);
}

// The working days of [first, last), all of whose years are covered.
std::int64_t CoveredWorkdaysIn(std::int64_t first, std::int64_t last) {
  const Schedule& s = TheSchedule();
  return s.workdays_before[static_cast<std::size_t>(last - s.from)] -
         s.workdays_before[static_cast<std::size_t>(first - s.from)];
}

}  // namespace

YearsMonthsDays Breakdown(const CivilDate& start, const CivilDate& end) {
  std::int64_t months = (std::int64_t{end.year} - start.year) * 12 + (end.month - start.month);
  if (months > 0 && end.day < start.day) --months;
  const std::int64_t month_index = std::int64_t{start.year} * 12 + (start.month - 1) + months;
  const auto year = static_cast<std::int32_t>(FloorDiv(month_index, 12));
  const auto month = static_cast<std::int32_t>(FloorMod(month_index, 12) + 1);
  const CivilDate moved = {year, month, std::min(start.day, DaysInMonth(month, LeapYear(year)))};
  return {months / 12, months % 12, DayNumber(end) - DayNumber(moved)};
}

std::int64_t WeekdaysIn(std::int64_t first, std::int64_t last) {
  return last <= first ? 0 : WeekdaysBefore(last) - WeekdaysBefore(first);
}

std::int64_t AddWeekdays(std::int64_t from, std::int64_t n) {
  if (n == 0) return from;
  // Forward: the n-th weekday after `from`. Back: the day d with n weekdays
  // in [d, from), d itself one of them.
  if (n > 0) return FirstWithWeekdaysBefore(WeekdaysBefore(from + 1) + n) - 1;
  return FirstWithWeekdaysBefore(WeekdaysBefore(from) + n + 1) - 1;
}

const std::vector<std::int32_t>& ChinaScheduleYears() { return TheSchedule().years; }

ChinaScheduleAnswer ChinaWorkdaysIn(std::int64_t first, std::int64_t last) {
  if (last <= first) return {0, {}};
  const Schedule& s = TheSchedule();
  // Most spans lie within the covered years' first run of days; only others
  // need their years one by one.
  if (first < s.from || last > s.run_to) {
    ChinaScheduleAnswer answer;
    const std::int32_t first_year = DateOfDayNumber(first).year;
    const std::int32_t last_year = DateOfDayNumber(last - 1).year;
    for (std::int32_t year = first_year; year <= last_year; ++year) {
      if (!Covered(year)) answer.unknown_years.push_back(year);
    }
    if (!answer.unknown_years.empty()) return answer;
  }
  return {CoveredWorkdaysIn(first, last), {}};
}

ChinaScheduleAnswer AddChinaWorkdays(std::int64_t from, std::int64_t n) {
  const std::int64_t step = n < 0 ? -1 : 1;
  std::int64_t day = from;
  for (std::int64_t counted = 0; counted != n; counted += step) {
    // The covered years hold a few thousand days, so a walk ends soon: at
    // the count, or at the first year the data lacks.
    do {
      day += step;
      if (const std::int32_t year = DateOfDayNumber(day).year; !Covered(year)) {
        return {std::nullopt, {year}};
      }
    } while (CoveredWorkdaysIn(day, day + 1) == 0);
  }
  return {day, {}};
}

std::string YearsText(const std::vector<std::int32_t>& years) {
  std::string text;
  for (std::size_t i = 0; i < years.size();) {
    std::size_t run = i;
    while (run + 1 < years.size() && years[run + 1] == years[run] + 1) ++run;
    if (!text.empty()) text += "、";
    text += std::to_string(years[i]);
    if (run > i) text += "–" + std::to_string(years[run]);
    text += "年";
    i = run + 1;
  }
  return text;
}

std::string CountDetails(const CivilDate& start, const CivilDate& end) {
  const std::int64_t first = DayNumber(start);
  const std::int64_t last = DayNumber(end);
  const std::int64_t days = last - first;
  // "n" followed by its unit, or nothing for a zero part.
  const auto part = [](std::int64_t n, const char* unit) {
    return n == 0 ? std::string() : std::to_string(n) + unit;
  };
  std::string text = "含首尾共" + std::to_string(days + 1) + "天\n";
  const YearsMonthsDays ymd = Breakdown(start, end);
  const std::string breakdown =
      part(ymd.years, "年") + part(ymd.months, "个月") + part(ymd.days, "天");
  text += breakdown.empty() ? "0天" : breakdown;
  if (days >= 7) text += "，即" + part(days / 7, "周") + part(days % 7, "天");
  const ChinaScheduleAnswer china = ChinaWorkdaysIn(first, last);
  if (china.value) {
    text += "\n工作日" + std::to_string(*china.value) + "天（按国务院节假日安排）";
  } else {
    text += "\n工作日" + std::to_string(WeekdaysIn(first, last)) + "天（仅除周末；" +
            YearsText(china.unknown_years) + "的节假日安排未知）";
  }
  return text;
}
