#include "day_span.h"

#include <gtest/gtest.h>

#include "fixture_schedule.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

const WorkSchedule& WeekendAlone() {
  static const WorkSchedule schedule;
  return schedule;
}

TEST(DaySpanTest, AnswersEveryCountOfTheSpanWithAndWithoutTheEnd) {
  // 2100-02-01 (a Monday) to 2100-03-01: 28 days, four weeks.
  const DaySpan span(Day(2100, 2, 1), Day(2100, 3, 1), FixtureSchedule());
  EXPECT_EQ(span.Days(), 28);
  EXPECT_EQ(span.DaysBothEnds(), 29);
  EXPECT_EQ(span.CountedDays(), 28);
  EXPECT_EQ(span.Ymd(), (YearsMonthsDays{0, 1, 0}));
  EXPECT_EQ(span.Weeks(), 4);
  EXPECT_EQ(span.RemainderDays(), 0);
  EXPECT_EQ(span.WeekendWorkdays(), 20);
  EXPECT_EQ(span.Workdays().value, 16);  // five days off, a Saturday worked
  EXPECT_TRUE(span.Workdays().Known());

  // Both ends: the Monday 1 March counts too, in every answer but Days().
  const DaySpan both(Day(2100, 2, 1), Day(2100, 3, 1), FixtureSchedule(), true);
  EXPECT_EQ(both.Days(), 28);
  EXPECT_EQ(both.CountedDays(), 29);
  EXPECT_EQ(both.Ymd(), (YearsMonthsDays{0, 1, 1}));
  EXPECT_EQ(both.Weeks(), 4);
  EXPECT_EQ(both.RemainderDays(), 1);
  EXPECT_EQ(both.WeekendWorkdays(), 21);
  EXPECT_EQ(both.Workdays().value, 17);
  EXPECT_EQ(DaySpan(Day(2100, 2, 28), Day(2100, 12, 31), FixtureSchedule(), true).Ymd(),
            (YearsMonthsDays{0, 10, 4}));
}

// Counting back is the span of the two days in order, negated, with or
// without the end; a span of one day with both ends counts that day.
TEST(DaySpanTest, SignedCountedDaysCountsBackAsTheSpanInOrderNegated) {
  for (const bool end_counted : {false, true}) {
    for (const std::int64_t from : {Day(2100, 2, 1), Day(-999, 1, 1)}) {
      for (const std::int64_t apart : {0, 1, 6, 7, 365, 4000}) {
        const std::int64_t forward =
            DaySpan(from, from + apart, WeekendAlone(), end_counted).CountedDays();
        EXPECT_EQ(SignedCountedDays(from, from + apart, end_counted), forward);
        if (apart > 0) {
          EXPECT_EQ(SignedCountedDays(from + apart, from, end_counted), -forward);
        }
      }
    }
  }
  EXPECT_EQ(SignedCountedDays(Day(2100, 3, 1), Day(2100, 2, 1), true), -29);
}

struct WorkdaysCase {
  std::int64_t first;
  std::int64_t last;
  bool end_counted;
  std::int64_t value;  // by the calendar; where years lack, the weekend's count is the answer
  std::vector<YearRun> unknown_years;
};

// The one rule of every face: by the calendar where it covers the span, else
// by the weekend with the years it lacks.
TEST(DaySpanTest, CountsByTheWeekendWhereTheCalendarLacksAYear) {
  const WorkdaysCase table[] = {
      {Day(2100, 2, 7), Day(2100, 2, 14), false, 1, {}},
      {Day(2100, 12, 31), Day(2101, 1, 1), false, 1, {}},  // the end is not counted
      {Day(2100, 12, 31), Day(2101, 1, 1), true, 0, {{2101, 2101}}},
      {Day(2099, 12, 1), Day(2102, 1, 1), false, 0, {{2099, 2099}, {2101, 2101}}},
      {Day(2101, 5, 5), Day(2101, 5, 5), false, 0, {}},  // no day counted, none lacking
  };
  for (const WorkdaysCase& c : table) {
    SCOPED_TRACE(DateOfDayNumber(c.first).year);
    const DaySpan span(c.first, c.last, FixtureSchedule(), c.end_counted);
    const Outcome answer = span.Workdays();
    EXPECT_EQ(span.UnknownYears(), c.unknown_years);
    EXPECT_EQ(answer.Known(), c.unknown_years.empty());
    EXPECT_EQ(answer.value, c.unknown_years.empty() ? c.value : span.WeekendWorkdays());
  }
  // Without a calendar every year is known: the weekend is all there is.
  const DaySpan weekend(Day(2099, 12, 1), Day(2102, 1, 1), WeekendAlone());
  EXPECT_TRUE(weekend.Workdays().Known());
  EXPECT_TRUE(weekend.UnknownYears().empty());
  EXPECT_EQ(weekend.Workdays().value, weekend.WeekendWorkdays());
  // Another schedule asked of the same span.
  EXPECT_EQ(DaySpan(Day(2100, 2, 7), Day(2100, 2, 14), WeekendAlone())
                .WorkdaysBy(FixtureSchedule())
                .value,
            1);
}

TEST(AddWorkdaysTest, WalksTheCalendarOrNamesTheYearItLacks) {
  // Friday 2100-02-05 + 1: the week off is skipped, to the worked Saturday.
  EXPECT_EQ(AddWorkdays(Day(2100, 2, 5), 1, FixtureSchedule()).value, Day(2100, 2, 13));
  EXPECT_EQ(AddWorkdays(Day(2100, 2, 13), -1, FixtureSchedule()).value, Day(2100, 2, 5));
  EXPECT_EQ(AddWorkdays(Day(2100, 2, 5), 0, FixtureSchedule()).value, Day(2100, 2, 5));
  const Outcome lacking = AddWorkdays(Day(2100, 12, 31), 1, FixtureSchedule());
  EXPECT_FALSE(lacking.Known());
  EXPECT_EQ(lacking.year, 2101);
  EXPECT_EQ(lacking.value, Weekend().AddWorkdays(Day(2100, 12, 31), 1));
  EXPECT_EQ(AddWorkdays(Day(2100, 2, 5), 1, WeekendAlone()).value, Day(2100, 2, 8));
}

// Years, months and days between two day numbers, as Python and SQL ask
// them: an end before the start has none, except with both ends the day
// before the start, which holds no day.
TEST(DaySpanTest, YmdBetweenCountsForwardOnly) {
  struct Case {
    std::int64_t first, last;
    bool end_counted;
    std::optional<YearsMonthsDays> ymd;
  };
  const Case cases[] = {
      {Day(2024, 1, 31), Day(2025, 3, 1), false, YearsMonthsDays{1, 1, 1}},
      {Day(2024, 1, 31), Day(2025, 3, 1), true, YearsMonthsDays{1, 1, 2}},
      {Day(2027, 1, 2), Day(2027, 1, 1), true, YearsMonthsDays{}},
      {Day(2027, 1, 2), Day(2027, 1, 1), false, std::nullopt},
      {Day(2027, 1, 3), Day(2027, 1, 1), true, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<YearsMonthsDays> ymd = YmdBetween(c.first, c.last, c.end_counted);
    ASSERT_EQ(ymd.has_value(), c.ymd.has_value()) << c.first << " " << c.last;
    if (ymd) {
      EXPECT_EQ(ymd->years, c.ymd->years);
      EXPECT_EQ(ymd->months, c.ymd->months);
      EXPECT_EQ(ymd->days, c.ymd->days);
    }
  }
}

}  // namespace

}  // namespace kelvaro
