/*
 * Checks the calendar arithmetic on numeric dates, building up from the leap rule to intervals.
 * The year loops take LeapYear and YearLength as given and compare their running sum with the
 * closed form in DaysBeforeYear. DayInterval first compares the two dates piece by piece and then
 * subtracts their DayNumbers, which come from one formula for January of year 1 and later (and
 * March to December of year 0) and from another for earlier dates or months outside 1-12. The
 * interval table uses both formulas, so it also shows that they number days alike.
 */
#include "civil_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "notices.h"
#include "year_length.h"

namespace kelvaro {

namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

struct LeapYearCase {
  std::int32_t year;
  bool leap;
};

// -2^31 is divisible by 4 and not by 100.
constexpr LeapYearCase kLeapYearTable[] = {
    {2008, true},   {2009, false}, {2000, true},  {2400, true},     {1900, false},
    {2100, false},  {3200, false}, {6400, false}, {9600, false},    {3600, true},
    {0, false},     {4, true},     {-4, true},    {-100, false},    {-400, true},
    {-3200, false}, {-999, false}, {-996, true},  {kMaxInt, false}, {kMinInt, true},
};

TEST(LeapYearTest, FollowsTheLeapRuleWithThe3200Exception) {
  for (const LeapYearCase& c : kLeapYearTable) {
    // 3200 passes the tests by 4 and 400 but fails the one by 3200, so it is common; 3600 leaves
    // 400 when divided by 3200 and stays leap.
    EXPECT_EQ(LeapYear(c.year), c.leap) << c.year;
  }
}

TEST(YearLengthTest, LeapYearsHaveOneDayMore) {
  EXPECT_EQ(YearLength(false), 365);
  EXPECT_EQ(YearLength(true), 366);
}

struct DaysBeforeMonthCase {
  std::int32_t month;
  int common;
  int leap;
};

// The extreme months prove that the range check comes before the array index: month - 1 would
// overflow for kMinInt.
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
    EXPECT_EQ(DaysBeforeMonth(c.month, false), c.common) << c.month;
    // The leap day counts from March on, so the first two rows have equal columns.
    EXPECT_EQ(DaysBeforeMonth(c.month, true), c.leap) << c.month;
  }
}

// The closed form must equal the year-by-year sum over every year that a
// 4-byte piece can spell, -999 ... 9999.
TEST(DaysBeforeYearTest, EqualsTheSumOfYearLengths) {
  std::int64_t sum = 0;
  for (std::int32_t year = 0; year <= 9999; ++year) {
    ASSERT_EQ(DaysBeforeYear(year), sum) << year;
    sum += YearLength(LeapYear(year));
  }
  sum = 0;
  for (std::int32_t year = -1; year >= -999; --year) {
    // Negative years count back from year 0, so the length is taken off first. At year -4 the
    // closed form gives -(365 * 4 + 1) = -1461, the sum of years -4 to -1.
    sum -= YearLength(LeapYear(year));
    ASSERT_EQ(DaysBeforeYear(year), sum) << year;
  }
}

TEST(DaysBeforeYearTest, StepsByTheYearLengthAtTheEndsOfTheRange) {
  // The lowest year has magnitude 2147483648, which fits the unsigned 32-bit argument of
  // LeapYearsUpTo but not a signed one.
  for (std::int32_t year : {kMinInt, kMinInt + 1, kMaxInt - 3201, kMaxInt - 1}) {
    EXPECT_EQ(DaysBeforeYear(year + 1) - DaysBeforeYear(year), YearLength(LeapYear(year))) << year;
  }
}

struct IntervalCase {
  CivilDate start;
  CivilDate end;
  // 64 bits wide because the span over all 32-bit years is far beyond a 32-bit count.
  std::int64_t days;
};

// From -1-01-01 to 1-01-01 the two formulas meet: the start is day -365 + 1 = -364, the end is day
// 306 + 1 + 59 = 366, and the difference is 730. Month 13 has no days before it, so 2009-13-01
// counts as 1 January 2009.
constexpr IntervalCase kIntervalTable[] = {
    {{2009, 12, 24}, {2009, 12, 24}, 0},
    {{2009, 12, 24}, {2010, 1, 1}, 8},
    {{2008, 2, 28}, {2008, 3, 1}, 2},
    {{2009, 2, 28}, {2009, 3, 1}, 1},
    {{3200, 2, 28}, {3200, 3, 1}, 1},  // 3200 is common
    {{2000, 2, 28}, {2000, 3, 1}, 2},
    {{1999, 1, 1}, {2001, 1, 1}, 731},
    {{2009, 1, 31}, {2009, 2, 1}, 1},  // an earlier day in a later month
    {{2009, 1, 1}, {2009, 12, 31}, 364},
    {{2008, 1, 1}, {2008, 12, 31}, 365},
    {{2000, 1, 1}, {2400, 1, 1}, 146097},
    {{3200, 1, 1}, {3600, 1, 1}, 146096},
    {{-999, 1, 1}, {9999, 12, 31}, 4017297},
    {{-1, 1, 1}, {1, 1, 1}, 730},
    {{-4, 2, 28}, {-4, 3, 1}, 2},  // negative years mirror the leap rule
    // Days outside the calendar flow through the arithmetic.
    {{2009, 2, 30}, {2009, 3, 1}, -1},
    {{2009, 1, 32}, {2009, 2, 1}, 0},
    {{2009, 13, 1}, {2010, 1, 1}, 365},
    {{kMinInt, 1, 1}, {kMaxInt, 12, 31}, 1568703250432},  // the widest span stays exact
};

TEST(DayIntervalTest, CountsTheDays) {
  for (const IntervalCase& c : kIntervalTable) {
    const DayIntervalResult interval = DayInterval(c.start, c.end);
    EXPECT_EQ(interval.days, c.days)
        << c.start.year << "-" << c.start.month << "-" << c.start.day << " -> " << c.end.year << "-"
        << c.end.month << "-" << c.end.day;
    // An empty notice is what makes `days` meaningful, for a negative count too.
    EXPECT_EQ(interval.notice, "");
  }
}

// The order test goes year, then month, then day.
constexpr std::pair<CivilDate, CivilDate> kEndBeforeStartTable[] =
    {
        {{2010, 1, 1}, {2009, 12, 31}}, {{2009, 5, 1}, {2009, 4, 30}},
        {{2009, 5, 2}, {2009, 5, 1}},   {{2009, 12, 1}, {2009, 11, 30}},
        {{2009, 2, 1}, {2009, 1, 40}},  // an earlier month decides, whatever the day
};

TEST(DayIntervalTest, RefusesAnEndBeforeTheStart) {
  for (const auto& [start, end] : kEndBeforeStartTable) {
    // `days` is not checked, as it means nothing beside a notice. In the last pair 40 January
    // would be day 40 against day 32 for 1 February, a count of 8, but the order test refuses it
    // before any subtraction.
    EXPECT_EQ(DayInterval(start, end).notice, kEndBeforeStartNotice)
        << start.year << "-" << start.month << "-" << start.day;
  }
}

}  // namespace

}  // namespace kelvaro
