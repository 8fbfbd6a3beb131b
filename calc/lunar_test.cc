#include "lunar.h"

#include <gtest/gtest.h>

#include "civil_date.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t y, int m, int d) { return DayNumber({y, m, d}); }

// Spring Festivals (正月初一) as published, across the range and its ends.
TEST(LunarTest, SpringFestivalsFallOnTheirDays) {
  const struct {
    std::int32_t year;
    int month;
    int day;
  } festivals[] = {{1901, 2, 19}, {1912, 2, 18}, {1949, 1, 29}, {1978, 2, 7},  {2000, 2, 5},
                   {2008, 2, 7},  {2020, 1, 25}, {2023, 1, 22}, {2024, 2, 10}, {2025, 1, 29},
                   {2026, 2, 17}, {2027, 2, 6},  {2028, 1, 26}, {2033, 1, 31}, {2100, 2, 9}};
  for (const auto& f : festivals) {
    EXPECT_EQ(LunarDateOf(Day(f.year, f.month, f.day)), (LunarDate{f.year, 1, false, 1})) << f.year;
    EXPECT_EQ(LunarDateOf(Day(f.year, f.month, f.day) - 1)->year, f.year - 1) << f.year;
  }
}

// Leap months as published, 2033's 闰十一月 among them (the month a rule of
// thumb gets wrong).
TEST(LunarTest, LeapMonthsFollowTheirMonths) {
  const struct {
    std::int32_t year;
    int leap;
    CivilDate first_day;
  } leaps[] = {{1900, 8, {1900, 9, 24}},  {2017, 6, {2017, 7, 23}}, {2020, 4, {2020, 5, 23}},
               {2023, 2, {2023, 3, 22}},  {2025, 6, {2025, 7, 25}}, {2028, 5, {2028, 6, 23}},
               {2033, 11, {2033, 12, 22}}};
  for (const auto& l : leaps) {
    if (l.year < kLunarFirstCovered) {
      EXPECT_FALSE(DayOfLunarDate({l.year, l.leap, true, 1})) << l.year;
      continue;
    }
    EXPECT_EQ(DayOfLunarDate({l.year, l.leap, true, 1}), DayNumber(l.first_day)) << l.year;
    EXPECT_EQ(LunarDateOf(DayNumber(l.first_day)), (LunarDate{l.year, l.leap, true, 1})) << l.year;
  }
  EXPECT_FALSE(DayOfLunarDate({2024, 6, true, 1}));  // 2024 has no leap month
}

TEST(LunarTest, TextsNameTheYearMonthAndDay) {
  const struct {
    CivilDate date;
    const char* text;
  } texts[] = {{{2027, 2, 5}, "丙午年腊月廿九"},   {{2027, 2, 9}, "丁未年正月初四"},
               {{2027, 2, 14}, "丁未年正月初九"},  {{2023, 3, 22}, "癸卯年闰二月初一"},
               {{1984, 2, 2}, "甲子年正月初一"},   {{2024, 2, 29}, "甲辰年正月二十"},
               {{2026, 12, 16}, "丙午年冬月初八"}, {{1901, 1, 1}, "庚子年冬月十一"}};
  for (const auto& t : texts) {
    const std::optional<LunarDate> lunar = LunarDateOf(DayNumber(t.date));
    ASSERT_TRUE(lunar) << t.text;
    EXPECT_EQ(LunarText(*lunar), t.text);
  }
  EXPECT_TRUE(LunarDateOf(Day(2100, 12, 31)));
  EXPECT_FALSE(LunarDateOf(Day(1900, 12, 31)));
  EXPECT_FALSE(LunarDateOf(Day(2101, 1, 1)));
}

TEST(LunarTest, NewYearsEveIsTheYearsLastDay) {
  EXPECT_EQ(LunarYearEnd(2026), Day(2027, 2, 5));  // 腊月廿九: a short twelfth month
  EXPECT_EQ(LunarYearEnd(2024), Day(2025, 1, 28));
  EXPECT_EQ(LunarYearEnd(1900), Day(1901, 2, 18));
  EXPECT_FALSE(LunarYearEnd(2100));  // in 2101
}

// Term days from the published tables.
TEST(SolarTermTest, TermsFallOnTheirDays) {
  const struct {
    CivilDate date;
    const char* name;
  } terms[] = {{{2026, 12, 22}, "冬至"}, {{2027, 2, 4}, "立春"}, {{2027, 4, 5}, "清明"},
               {{2025, 4, 4}, "清明"},   {{2024, 4, 4}, "清明"}, {{2008, 4, 4}, "清明"},
               {{2020, 6, 21}, "夏至"},  {{2023, 1, 5}, "小寒"}, {{1901, 1, 6}, "小寒"},
               {{2100, 12, 22}, "冬至"}};
  for (const auto& t : terms) {
    const std::optional<int> term = SolarTermOn(DayNumber(t.date));
    ASSERT_TRUE(term) << t.name;
    EXPECT_EQ(SolarTermName(*term), t.name);
    EXPECT_EQ(SolarTermDay(t.date.year, *term), DayNumber(t.date));
  }
  EXPECT_FALSE(SolarTermOn(Day(2027, 4, 6)));
  EXPECT_FALSE(SolarTermDay(2101, 0));
}

}  // namespace

}  // namespace kelvaro

namespace kelvaro {
namespace {

// The table answers each day as the walk over a year's months does.
TEST(LunarDayTableTest, EveryDayIsTheWalksDateAndTerm) {
  const LunarDays& table = LunarDayTable();
  ASSERT_EQ(table.first, DayNumber({1901, 1, 1}));
  ASSERT_EQ(table.first + std::ssize(table.dates), DayNumber({2101, 1, 1}));
  ASSERT_EQ(table.terms.size(), table.dates.size());
  for (std::size_t i = 0; i < table.dates.size(); ++i) {
    const std::int64_t day = table.first + static_cast<std::int64_t>(i);
    ASSERT_EQ(table.dates[i].Unpacked(), LunarDateOf(day)) << day;
    ASSERT_EQ(table.terms[i], SolarTermOn(day).value_or(-1)) << day;
  }
}

}  // namespace
}  // namespace kelvaro
