/*
 * Checks that day lists survive parsing and printing in normal form, and that the constant-time
 * counts are right. The counts are compared with a day-by-day walk over four months of 2019, then
 * with totals worked out by whole weeks in far-off years.
 */
#include "weekend.h"

#include <gtest/gtest.h>

#include "walked_days.h"

namespace kelvaro {

namespace {

struct ParseCase {
  const char* list;
  const char* text;  // what Text() gives back; nullptr: not a weekend
};

constexpr ParseCase kParseTable[] = {
    {"sat,sun", "sat,sun"}, {"sun,fri,sat", "fri,sat,sun"},
    {"fri,sat", "fri,sat"}, {"sun", "sun"},
    {"sun,sun", "sun"},     {"mon,tue,wed,thu,fri,sat", "mon,tue,wed,thu,fri,sat"},
    {"", nullptr},          {"mon,tue,wed,thu,fri,sat,sun", nullptr},  // no working day left
    {"sat,", nullptr},      {",sat", nullptr},
    {"Sat", nullptr},       {"saturday", nullptr},
    {"sat sun", nullptr},   {"none", "none"},
    {"none,sat", nullptr},
};

TEST(WeekendTest, ParsesCommaListsOfDayNames) {
  for (const ParseCase& c : kParseTable) {
    const std::optional<Weekend> weekend = Weekend::Parse(c.list);
    if (c.text == nullptr) {
      EXPECT_FALSE(weekend) << c.list;
    } else {
      // Stops the test here on failure, since the next line dereferences the optional.
      ASSERT_TRUE(weekend) << c.list;
      EXPECT_EQ(weekend->Text(), c.text);
    }
  }
  EXPECT_EQ(Weekend().Text(), "sat,sun");
}

TEST(WeekendTest, CountsAndAddsAsAWalkDoesForEveryKindOfWeekend) {
  const std::int64_t first = DayNumber({2019, 1, 1});
  const std::int64_t last = DayNumber({2019, 5, 1});
  // These lists run from one working day a week to seven, the least and the most Parse allows.
  for (const char* list : {"sat,sun", "fri,sat", "sun", "mon,tue,wed,thu,fri,sat", "wed", "none"}) {
    SCOPED_TRACE(list);
    const Weekend weekend = *Weekend::Parse(list);
    // A week of one working day takes 20 weeks for 20 of them.
    const WalkedDays walk(first - 150, last + 150, {}, weekend);
    for (std::int64_t a = first; a <= last; ++a) {
      for (std::int64_t b = a; b <= last; ++b) ASSERT_EQ(weekend.WorkdaysIn(a, b), walk.In(a, b));
      // At one working day a week, 20 steps reach at most 140 days from `a`, inside the walk's
      // margin of 150.
      for (std::int64_t n = -20; n <= 20; ++n) ASSERT_EQ(weekend.AddWorkdays(a, n), walk.Add(a, n));
    }
    EXPECT_EQ(weekend.WorkdaysIn(5, 3), 0);
  }
}

TEST(WeekendTest, CountsFarFromTheAnchorWeek) {
  // Whole weeks on either side of day number 0.
  const Weekend weekend;
  // 7000 days are 1000 whole weeks of five working days, whatever weekday the range starts on.
  EXPECT_EQ(weekend.WorkdaysIn(DayNumber({-999, 1, 4}), DayNumber({-999, 1, 4}) + 7000), 5000);
  // Only the start is a calendar date; the end is a plain day number and may pass year 9999.
  EXPECT_EQ(weekend.WorkdaysIn(DayNumber({9999, 1, 4}), DayNumber({9999, 1, 4}) + 700), 500);
}

}  // namespace

}  // namespace kelvaro
