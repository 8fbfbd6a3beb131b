/*
 * Checks the calendar functions that take and give leap flags as ints and dates as texts, from the
 * leap rule up to whole intervals. The rule is pinned by a table first; the loops over years then
 * use LeapYear and YearLength as the yardstick for DaysBeforeYear, so when both fail, start with
 * the table. The interval tests keep a NoticeRecorder in scope and tell three outcomes apart: a
 * count without a notice, an empty text with one warning, and an exception without a notice.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "exception.h"
#include "notice_recorder.h"

namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

struct LeapYearCase {
  std::int32_t year;
  // An int because the test compares for equality: a leap year must give exactly 1, not just some
  // non-zero value.
  int leap;
};

// -2^31 is divisible by 4 and not by 100.
constexpr LeapYearCase kLeapYearTable[] = {
    {2008, 1}, {2009, 0},  {2000, 1}, {2400, 1}, {1900, 0},    {2100, 0},    {3200, 0},
    {6400, 0}, {9600, 0},  {3600, 1}, {0, 0},    {4, 1},       {-4, 1},      {-100, 0},
    {-400, 1}, {-3200, 0}, {-999, 0}, {-996, 1}, {kMaxInt, 0}, {kMinInt, 1},
};

TEST(LeapYearTest, FollowsTheLeapRuleWithThe3200Exception) {
  for (const LeapYearCase& c : kLeapYearTable) {
    EXPECT_EQ(LeapYear(c.year), c.leap) << c.year;
  }
}

TEST(YearLengthTest, AnyNonZeroFlagIsALeapYear) {
  EXPECT_EQ(YearLength(0), 365);
  EXPECT_EQ(YearLength(1), 366);
  EXPECT_EQ(YearLength(-1), 366);
}

struct DaysBeforeMonthCase {
  std::int32_t month;
  int common;
  int leap;
};

constexpr DaysBeforeMonthCase kDaysBeforeMonthTable[] = {
    {1, 0, 0},
    {2, 31, 31},
    {3, 59, 60},
    {4, 90, 91},
    {5, 120, 121},
    {6, 151, 152},
    {7, 181, 182},
    {8, 212, 213},
    {9, 243, 244},
    {10, 273, 274},
    {11, 304, 305},
    {12, 334, 335},
    // Months outside the year have no days before them.
    {0, 0, 0},
    {13, 0, 0},
    {-1, 0, 0},
    {kMinInt, 0, 0},
    {kMaxInt, 0, 0},
};

TEST(DaysBeforeMonthTest, MatchesTheTable) {
  for (const DaysBeforeMonthCase& c : kDaysBeforeMonthTable) {
    EXPECT_EQ(DaysBeforeMonth(c.month, 0), c.common) << c.month;
    EXPECT_EQ(DaysBeforeMonth(c.month, 1), c.leap) << c.month;
    // A flag of 7 must add one day, not seven: March gives 60, as it does for a flag of 1.
    EXPECT_EQ(DaysBeforeMonth(c.month, 7), c.leap) << c.month;
  }
}

// The closed form must equal the year-by-year sum over every year that a
// 4-byte piece can spell, -999 ... 9999.
TEST(DaysBeforeYearTest, EqualsTheSumOfYearLengths) {
  std::int64_t sum = 0;
  for (std::int32_t year = 0; year <= 9999; ++year) {
    // Checked before the addition, since the sum holds the years before `year`: 0 for year 0, then
    // 365 for year 1.
    ASSERT_EQ(DaysBeforeYear(year), sum) << year;
    sum += YearLength(LeapYear(year));
  }
  sum = 0;
  for (std::int32_t year = -1; year >= -999; --year) {
    // Going down, `year` itself lies between its 1 January and year 0, so its length comes off
    // before the check: -365 for year -1, -1461 for year -4.
    sum -= YearLength(LeapYear(year));
    ASSERT_EQ(DaysBeforeYear(year), sum) << year;
  }
}

TEST(DaysBeforeYearTest, StepsByTheYearLengthAtTheEndsOfTheRange) {
  // kMaxInt is left out because year + 1 would overflow. kMinInt is the one leap year here, so its
  // step is 366 and the others' 365.
  for (std::int32_t year : {kMinInt, kMinInt + 1, kMaxInt - 3201, kMaxInt - 1}) {
    EXPECT_EQ(DaysBeforeYear(year + 1) - DaysBeforeYear(year), YearLength(LeapYear(year))) << year;
  }
}

struct IntervalCase {
  const char* start;
  const char* end;
  const char* days;  // "" when the end lies before the start
};

// A count can be negative without being refused: 30 February 2009 is day 31 + 30 = 61 of its year
// and 1 March is day 60, which gives -1, yet the later month keeps the order valid.
constexpr IntervalCase kIntervalTable[] = {
    {"2009-12-24", "2009-12-24", "0"},
    {"2009-12-24", "2010-01-01", "8"},
    {"2008-02-28", "2008-03-01", "2"},
    {"2009-02-28", "2009-03-01", "1"},
    {"3200-02-28", "3200-03-01", "1"},  // 3200 is common
    {"2000-02-28", "2000-03-01", "2"},
    {"1999-01-01", "2001-01-01", "731"},
    {"2009-01-31", "2009-02-01", "1"},  // an earlier day in a later month
    {"2009-01-01", "2009-12-31", "364"},
    {"2008-01-01", "2008-12-31", "365"},
    {"2000-01-01", "2400-01-01", "146097"},
    {"3200-01-01", "3600-01-01", "146096"},
    {"-999-01-01", "9999-12-31", "4017297"},
    {"-001-01-01", "0001-01-01", "730"},
    {"-004-02-28", "-004-03-01", "2"},  // negative years mirror the leap rule
    // Days outside the calendar flow through the arithmetic.
    {"2009-02-30", "2009-03-01", "-1"},
    {"2009-01-32", "2009-02-01", "0"},
    {"2009-13-01", "2010-01-01", "365"},
    // Pieces are read by TextToInt, with its grammar.
    {"2009-$C-01", "2009-12-02", "1"},
    {"2009- 1-05", "2009-01-06", "1"},
    // Positions 5 and 8 are never looked at.
    {"2009x12x24", "2010/01/01", "8"},
};

constexpr IntervalCase kEndBeforeStartTable[] = {
    {"2010-01-01", "2009-12-31", ""},
    {"2009-05-01", "2009-04-30", ""},
    {"2009-05-02", "2009-05-01", ""},
    {"2009-12-01", "2009-11-30", ""},
};

TEST(DayIntervalTest, CountsTheDays) {
  for (const IntervalCase& c : kIntervalTable) {
    // A fresh recorder for each case, so that a notice is blamed on the pair that raised it.
    NoticeRecorder recorder;
    EXPECT_EQ(DayInterval(c.start, c.end), c.days) << c.start << " -> " << c.end;
    EXPECT_TRUE(recorder.notices.empty()) << c.start << " -> " << c.end;
  }
}

TEST(DayIntervalTest, RefusesAnEndBeforeTheStartWithOneNotice) {
  for (const IntervalCase& c : kEndBeforeStartTable) {
    NoticeRecorder recorder;
    EXPECT_EQ(DayInterval(c.start, c.end), "") << c.start << " -> " << c.end;
    // Comparing whole vectors proves that there is exactly one notice as well as its kind and
    // wording.
    EXPECT_EQ(recorder.notices, std::vector{Warning("截止日期不能早于起始日期！")});
  }
}

TEST(DayIntervalTest, ConversionFailureLeavesWithoutANotice) {
  NoticeRecorder recorder;
  try {
    DayInterval("2009-12-24", "2010-0a-01");
    // Reached when the call returns normally; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "no conversion failure";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'0a' is not a valid integer value");
  }
  // The recorder is declared outside the try block, so it can still be asked after the exception
  // has unwound the call.
  EXPECT_TRUE(recorder.notices.empty());
}

}  // namespace
