/*
 * Checks day numbers, weekdays and the years-months-days split. A fixed table pins chosen spans,
 * then every ordered pair of dates in 2019 and 2020 is compared with a second computation built on
 * std::chrono. Both follow the same month rule but use separate calendar arithmetic, so a slip in
 * date conversion or month clamping shows as a disagreement.
 */
#include "years_months_days.h"

#include <gtest/gtest.h>

#include <chrono>

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

TEST(WeekdayTest, FollowsTheWeekAndDayNumbersRoundTrip) {
  EXPECT_EQ(Weekday(Day(2009, 12, 24)), 3);  // a Thursday
  EXPECT_EQ(Weekday(Day(2026, 12, 15)), 1);  // a Tuesday
  EXPECT_EQ(Weekday(Day(1, 1, 1)), 0);       // the proleptic Gregorian Monday
  // Each twenty-year run crosses a multiple of 400 (-400, 1600, 3200), where the century leap
  // rules matter.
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

// The last row crosses year 0: 13 months by index, less one since day 1 lies before 31, move the
// start to 0-12-31, one day before the end.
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
  // Months stay 1-based here; only differences of indexes are used, so the offset cancels.
  const auto index = [](year_month_day d) {
    return int{d.year()} * 12 + static_cast<int>(unsigned{d.month()});
  };
  int months = index(end) - index(start);
  if (months > 0 && end.day() < start.day()) --months;
  year_month_day moved = start + std::chrono::months(months);
  // Adding months keeps the day, so 2020-01-31 plus one month is February 31. Unclamped, sys_days
  // would carry it to March 2, and the days to March 1 would be -1.
  if (!moved.ok()) moved = year_month_day_last(moved.year(), month_day_last(moved.month()));
  return {months / 12, months % 12, (sys_days(end) - sys_days(moved)).count()};
}

TEST(BreakdownTest, AgreesWithTheStandardLibraryOnEverySpanOfTwoYears) {
  using namespace std::chrono;
  const sys_days first = year_month_day(year(2019), January, day(1));
  // 365 days of 2019 and 366 of 2020, so February 29 occurs as start and as end.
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

}  // namespace

}  // namespace kelvaro
