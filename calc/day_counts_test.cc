/*
 * Checks the day counts in two ways: against tables of worked examples, and against slower,
 * independent reckonings over every span of a few years. Breakdown is held to the same rule
 * written in std::chrono. The weekday and China counts are held to WalkedDays, which visits each
 * day of a range once and keeps running totals. For China's days the walk takes its changes from
 * ReadSchedule, which parses the CSV at run time, so the compiled table is compared with its
 * source. Several expectations name 2007 and 2026 as the ends of the data and must move when a
 * year is added.
 */
#include "day_counts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

TEST(WeekdayTest, FollowsTheWeekAndDayNumbersRoundTrip) {
  EXPECT_EQ(Weekday(Day(2009, 12, 24)), 3);  // a Thursday
  EXPECT_EQ(Weekday(Day(2026, 12, 15)), 1);  // a Tuesday
  EXPECT_EQ(Weekday(Day(1, 1, 1)), 0);       // the proleptic Gregorian Monday
  // The twenty years from each start cross a year where the leap rule matters: -400, 1600 and
  // 3200. The first range also takes the conversions through years before 1.
  for (const std::int32_t from : {-401, 1599, 3190}) {
    for (std::int64_t day = Day(from, 1, 1); day < Day(from + 20, 1, 1); ++day) {
      ASSERT_EQ(DayNumber(DateOfDayNumber(day)), day);
      ASSERT_EQ(Weekday(day + 1), (Weekday(day) + 1) % 7) << day;
    }
  }
}

struct BreakdownCase {
  CivilDate start;
  CivilDate end;
  YearsMonthsDays expected;
};

// From 2020-02-29 to 2021-02-28 is 12 months by index, less one as 28 < 29. The start moved on by
// 11 months is 2021-01-29, and 30 days remain. From 2020-01-31 to 2020-03-01 the moved day is cut
// to February 29, leaving 1. The last row passes through year 0, which counts as a year: -1-12-31
// plus 12 months is 0-12-31.
constexpr BreakdownCase kBreakdownTable[] = {
    {{2009, 12, 24}, {2010, 1, 1}, {0, 0, 8}},
    {{2020, 1, 31}, {2020, 3, 1}, {0, 1, 1}},
    {{2020, 2, 29}, {2021, 2, 28}, {0, 11, 30}},
    {{2008, 2, 29}, {2012, 2, 29}, {4, 0, 0}},
    {{2019, 6, 15}, {2026, 12, 15}, {7, 6, 0}},
    {{2009, 12, 24}, {2011, 2, 27}, {1, 2, 3}},
    {{2009, 12, 24}, {2009, 12, 24}, {0, 0, 0}},
    {{2020, 1, 31}, {2020, 2, 29}, {0, 0, 29}},  // the end's day lies before the start's
    {{-1, 12, 31}, {1, 1, 1}, {1, 0, 1}},
};

TEST(BreakdownTest, CountsWholeMonthsThenDays) {
  for (const BreakdownCase& c : kBreakdownTable) {
    const YearsMonthsDays b = Breakdown(c.start, c.end);
    EXPECT_EQ(b, c.expected) << c.start.year << "-" << c.start.month << "-" << c.start.day << " -> "
                             << c.end.year << "-" << c.end.month << "-" << c.end.day << ": "
                             << b.years << " " << b.months << " " << b.days;
  }
}

// The rule again, in the standard library's civil calendar, which agrees
// with ours before 3200: whole months by month index, one less when the
// end's day lies before the start's, then the days from the start moved on.
YearsMonthsDays ByChrono(std::chrono::year_month_day start, std::chrono::year_month_day end) {
  using namespace std::chrono;
  // Months run from 1 to 12 here, not from 0; the extra one cancels because only the difference of
  // two indexes is used.
  const auto index = [](year_month_day d) {
    return int{d.year()} * 12 + static_cast<int>(unsigned{d.month()});
  };
  int months = index(end) - index(start);
  if (months > 0 && end.day() < start.day()) --months;
  year_month_day moved = start + std::chrono::months(months);
  // Adding months in chrono keeps the day as it is, so 2020-01-31 plus one month is the invalid
  // February 31. It must be cut to the month's last day before sys_days turns it into a day count.
  if (!moved.ok()) moved = year_month_day_last(moved.year(), month_day_last(moved.month()));
  return {months / 12, months % 12, (sys_days(end) - sys_days(moved)).count()};
}

TEST(BreakdownTest, AgreesWithTheStandardLibraryOnEverySpanOfTwoYears) {
  using namespace std::chrono;
  const sys_days first = year_month_day(year(2019), January, day(1));
  // 731 days are the 365 of 2019 and the 366 of 2020, so the spans meet both a common and a leap
  // February.
  for (sys_days a = first; a < first + days(731); a += days(1)) {
    for (sys_days b = a; b < first + days(731); b += days(1)) {
      const year_month_day s(a);
      const year_month_day e(b);
      const CivilDate start = {int{s.year()}, static_cast<int>(unsigned{s.month()}),
                               static_cast<int>(unsigned{s.day()})};
      const CivilDate end = {int{e.year()}, static_cast<int>(unsigned{e.month()}),
                             static_cast<int>(unsigned{e.day()})};
      ASSERT_EQ(Breakdown(start, end), ByChrono(s, e))
          << start.year << "-" << start.month << "-" << start.day << " -> " << end.year << "-"
          << end.month << "-" << end.day;
    }
  }
}

// Working days of a range of day numbers, one by one: a walk that the
// constant-time counts must agree with over every span.
class WalkedDays {
 public:
  // An entry in `changes` overrides the weekday: true makes the day a working day, false a day
  // off. working_before_ starts with a single 0 and ends with last - first + 1 entries, entry i
  // counting the working days of [first, first + i).
  WalkedDays(std::int64_t first, std::int64_t last, const std::map<std::int64_t, bool>& changes)
      : first_(first), working_before_{0} {
    for (std::int64_t day = first; day < last; ++day) {
      const auto change = changes.find(day);
      const bool working = change != changes.end() ? change->second : Weekday(day) < 5;
      working_before_.push_back(working_before_.back() + (working ? 1 : 0));
    }
  }
  // Counts [a, b) by subtracting two running totals. Both bounds must lie in [first, last] of the
  // constructor, as nothing checks the index.
  std::int64_t In(std::int64_t a, std::int64_t b) const {
    return working_before_[static_cast<std::size_t>(b - first_)] -
           working_before_[static_cast<std::size_t>(a - first_)];
  }
  // The n-th working day after `from` (before, for a negative n), one by one.
  std::int64_t Add(std::int64_t from, std::int64_t n) const {
    // The step comes before the test, so `from` itself is never counted and n = 0 returns it at
    // once. The walked range must reach past the answer on either side.
    std::int64_t day = from;
    for (std::int64_t counted = 0; counted != n;) {
      day += n > 0 ? 1 : -1;
      if (In(day, day + 1) == 1) counted += n > 0 ? 1 : -1;
    }
    return day;
  }

 private:
  std::int64_t first_;
  std::vector<std::int64_t> working_before_;
};

TEST(WeekdaysTest, AgreeWithAWalkOverEverySpanOfTwoYears) {
  const std::int64_t first = Day(2019, 1, 1);
  const std::int64_t last = Day(2021, 1, 1);
  // 25 weekdays are five weeks, at most 35 days from the start, so 40 spare days on each side keep
  // Add inside the totals.
  const WalkedDays walk(first - 40, last + 40, {});
  for (std::int64_t a = first; a <= last; ++a) {
    for (std::int64_t b = a; b <= last; ++b) ASSERT_EQ(WeekdaysIn(a, b), walk.In(a, b)) << a;
    for (std::int64_t n = -25; n <= 25; ++n) ASSERT_EQ(AddWeekdays(a, n), walk.Add(a, n)) << a;
  }
  EXPECT_EQ(WeekdaysIn(5, 3), 0);
}

// The schedule as the data file has it, read here on its own.
std::map<std::int64_t, bool> ReadSchedule() {
  std::ifstream in(KELVARO_HOLIDAYS_CSV);
  std::map<std::int64_t, bool> working;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // Columns are fixed: the row starts with YYYY-MM-DD and its very last character is the flag, 0
    // for a working day. A trailing space or carriage return would turn every such row into a day
    // off.
    const CivilDate date = {std::stoi(line.substr(0, 4)), std::stoi(line.substr(5, 2)),
                            std::stoi(line.substr(8, 2))};
    working[DayNumber(date)] = line.back() == '0';
  }
  return working;
}

struct ChinaCase {
  CivilDate start;
  CivilDate end;
  std::int64_t weekdays;
  std::int64_t china;
};

// The notices can only be seen where the two counts differ: 2026-09-28 to 2026-10-12 holds 10
// weekdays but 6 working days. The last row is an empty span, 0 by both.
constexpr ChinaCase kChinaTable[] = {
    {{2009, 12, 24}, {2010, 1, 1}, 6, 6},
    {{2026, 2, 1}, {2026, 3, 1}, 20, 16},
    {{2026, 9, 28}, {2026, 10, 12}, 10, 6},
    {{2026, 1, 1}, {2027, 1, 1}, 261, 248},  // the year 2026 reaches no day of 2027
    {{2007, 1, 1}, {2007, 1, 1}, 0, 0},
};

TEST(ChinaScheduleTest, CountsTheExamples) {
  for (const ChinaCase& c : kChinaTable) {
    const std::int64_t a = DayNumber(c.start);
    const std::int64_t b = DayNumber(c.end);
    EXPECT_EQ(WeekdaysIn(a, b), c.weekdays) << c.start.year << "-" << c.start.month;
    EXPECT_EQ(ChinaWorkdaysIn(a, b).value, c.china) << c.start.year << "-" << c.start.month;
  }
}

TEST(ChinaScheduleTest, NamesTheYearsItCannotKnow) {
  EXPECT_EQ(ChinaScheduleYears().front(), 2007);
  EXPECT_EQ(ChinaScheduleYears().back(), 2026);
  // Twenty years from 2007 to 2026 means there is no gap between them.
  EXPECT_EQ(ChinaScheduleYears().size(), 20U);
  const auto unknown = [](CivilDate a, CivilDate b) {
    return ChinaWorkdaysIn(DayNumber(a), DayNumber(b));
  };
  // Both ends of the year 2026 counted reach 2027.
  EXPECT_EQ(unknown({2026, 1, 1}, {2027, 1, 2}).unknown_years, std::vector<std::int32_t>{2027});
  EXPECT_EQ(unknown({2026, 1, 1}, {2027, 1, 2}).value, std::nullopt);
  // 2006 holds make-up days of the 2007 notice, and is not covered.
  EXPECT_EQ(unknown({2005, 6, 1}, {2007, 1, 5}).unknown_years,
            (std::vector<std::int32_t>{2005, 2006}));
}

struct DeadlineCase {
  CivilDate from;
  std::int64_t n;
  CivilDate expected;
};

// By the plain week, five days after Friday 2026-09-25 is October 2; the schedule moves it to
// October 9. Going back five from October 9 gives September 24, not October 2.
constexpr DeadlineCase kDeadlineTable[] = {
    {{2026, 9, 25}, 5, {2026, 10, 9}},
    {{2026, 2, 10}, 10, {2026, 3, 2}},
    {{2026, 10, 9}, -5, {2026, 9, 24}},
    {{2026, 10, 1}, 0, {2026, 10, 1}},
};

TEST(ChinaScheduleTest, FindsTheDeadlines) {
  for (const DeadlineCase& c : kDeadlineTable) {
    const ChinaScheduleAnswer answer = AddChinaWorkdays(DayNumber(c.from), c.n);
    ASSERT_TRUE(answer.value) << c.n;
    EXPECT_EQ(DateOfDayNumber(*answer.value), c.expected) << c.n;
  }
  // Only 11 days of 2026 follow December 20, so a count of 15 must run into 2027.
  EXPECT_EQ(AddChinaWorkdays(DayNumber({2026, 12, 20}), 15).unknown_years,
            std::vector<std::int32_t>{2027});
}

TEST(ChinaScheduleTest, AgreesWithAWalkOverTheDataOnEverySpanOfThreeYears) {
  const std::int64_t first = Day(2019, 1, 1);
  const std::int64_t last = Day(2022, 1, 1);
  // 30 working days take six plain weeks and longer across a festival, hence a wider margin than
  // the weekday test has.
  const WalkedDays walk(first - 60, last + 60, ReadSchedule());
  for (std::int64_t a = first; a <= last; ++a) {
    for (std::int64_t b = a; b <= last; ++b) ASSERT_EQ(ChinaWorkdaysIn(a, b).value, walk.In(a, b));
  }
  // A step of 3 shares no factor with 7, so the starts still fall on every day of the week.
  for (std::int64_t a = first; a <= last; a += 3) {
    for (std::int64_t n = -30; n <= 30; ++n) {
      ASSERT_EQ(AddChinaWorkdays(a, n).value, walk.Add(a, n)) << a << " " << n;
    }
  }
}

TEST(ChinaScheduleTest, AgreesWithAWalkAtTheEndsOfTheCoveredYears) {
  // Spans from the first weeks of 2007 to the last weeks of 2026, the ends
  // of what the schedule knows.
  const std::int64_t first = Day(2007, 1, 1);
  // This is the exclusive end, so no day of 2027 is counted. The walk needs no margin because only
  // In is used, and In accepts `last` itself as a bound.
  const std::int64_t last = Day(2027, 1, 1);
  const WalkedDays walk(first, last, ReadSchedule());
  for (std::int64_t a = first; a <= first + 45; ++a) {
    for (std::int64_t b = last - 45; b <= last; ++b) {
      ASSERT_EQ(ChinaWorkdaysIn(a, b).value, walk.In(a, b)) << a << " " << b;
    }
  }
}

struct DetailsCase {
  CivilDate start;
  CivilDate end;
  const char* details;
};

// The first line counts both ends, while the working days leave out the end: 2026-12-10 to 12-15
// says 6 days but 3 working days, Thursday, Friday and Monday. The rows also cover zero parts left
// out, "0天" when all are zero, no weeks under 7 days, and the weekday count with the unknown years
// named.
constexpr DetailsCase kDetailsTable[] = {
    {{2009, 12, 24}, {2010, 1, 1}, "含首尾共9天\n8天，即1周1天\n工作日6天（按国务院节假日安排）"},
    {{2009, 12, 24},
     {2011, 2, 27},
     "含首尾共431天\n1年2个月3天，即61周3天\n工作日292天（按国务院节假日安排）"},
    {{2009, 12, 24}, {2009, 12, 24}, "含首尾共1天\n0天\n工作日0天（按国务院节假日安排）"},
    {{2026, 12, 10}, {2026, 12, 15}, "含首尾共6天\n5天\n工作日3天（按国务院节假日安排）"},
    {{2008, 2, 29},
     {2012, 2, 29},
     "含首尾共1462天\n4年，即208周5天\n工作日999天（按国务院节假日安排）"},
    {{2026, 12, 1},
     {2027, 1, 29},
     "含首尾共60天\n1个月28天，即8周3天\n工作日43天（仅除周末；2027年的节假日安排未知）"},
    {{2005, 1, 1},
     {2026, 1, 1},
     "含首尾共7671天\n21年，即1095周5天\n工作日5478天（仅除周末；2005–2006年的节假日安排未知）"},
};

TEST(CountDetailsTest, SaysAllOfTheCountInThreeLines) {
  for (const DetailsCase& c : kDetailsTable) {
    EXPECT_EQ(CountDetails(c.start, c.end), c.details) << c.start.year << "-" << c.start.month;
  }
}

TEST(YearsTextTest, JoinsRunsOfYears) {
  EXPECT_EQ(YearsText({2027}), "2027年");
  EXPECT_EQ(YearsText({2005, 2006}), "2005–2006年");
  // Two years in a row already make a range; a gap starts a new item.
  EXPECT_EQ(YearsText({2004, 2005, 2006, 2027}), "2004–2006年、2027年");
  EXPECT_EQ(YearsText({}), "");
}

}  // namespace
