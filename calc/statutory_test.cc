#include "statutory.h"

#include <gtest/gtest.h>

#include "calendar_set.h"
#include "civil_date.h"
#include "weekend.h"
#include "work_schedule.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t y, int m, int d) { return DayNumber({y, m, d}); }

std::int64_t InYear(std::int32_t year) {
  return StatutoryDaysIn(Day(year, 1, 1), Day(year + 1, 1, 1));
}

// The statutory days a year has by the law in force, as the law and the
// State Council count them.
TEST(StatutoryTest, EachYearHasTheLawsDays) {
  const struct {
    std::int32_t first;
    std::int32_t last;
    std::int64_t days;
  } years[] = {
      {1950, 1998, 7},  // 1949 rules: 元旦 1, 春节 3, 劳动节 1, 国庆节 2
      {1999, 1999, 8},  // the 1999 revision from 18 September: 国庆节 10-3 too
      {2000, 2007, 10}, {2008, 2008, 11}, {2009, 2009, 10},  // 中秋节 on 10-03
      {2010, 2014, 11}, {2015, 2015, 12},                    // 2015-09-03, once
      {2016, 2019, 11}, {2020, 2020, 10},                    // 中秋节 on 10-01
      {2021, 2024, 11}, {2025, 2027, 13}, {2028, 2028, 12},  // 中秋节 on 10-03
  };
  for (const auto& y : years) {
    for (std::int32_t year = y.first; year <= y.last; ++year)
      EXPECT_EQ(InYear(year), y.days) << year;
  }
  EXPECT_EQ(StatutoryDaysIn(Day(1949, 1, 1), Day(1950, 1, 1)), 0);
  EXPECT_TRUE(StatutoryKnownIn(Day(1950, 1, 1), Day(2101, 1, 1)));
  EXPECT_FALSE(StatutoryKnownIn(Day(1949, 12, 31), Day(1950, 1, 2)));
}

TEST(StatutoryTest, DaysAreNamedByTheirHolidays) {
  const struct {
    CivilDate date;
    const char* name;                  // null: not statutory
  } days[] = {{{2027, 2, 5}, "春节"},  // 除夕 (腊月廿九), from 2025
              {{2027, 2, 8}, "春节"},
              {{2027, 2, 9}, nullptr},  // 初四: a rest day
              {{2024, 2, 9}, nullptr},  // 除夕 was not statutory 2014-2024
              {{2013, 2, 9}, "春节"},   // but was 2008-2013
              {{2027, 4, 5}, "清明节"},
              {{2027, 6, 9}, "端午节"},
              {{2027, 9, 15}, "中秋节"},
              {{2020, 10, 1}, "国庆节、中秋节"},
              {{2028, 10, 3}, "国庆节、中秋节"},
              {{2027, 5, 2}, "劳动节"},
              {{2024, 5, 2}, nullptr},
              {{1999, 10, 3}, "国庆节"},
              {{1998, 10, 3}, nullptr},
              {{2015, 9, 3}, "抗日战争暨世界反法西斯战争胜利70周年纪念日"},
              {{2020, 1, 31}, nullptr}};  // the 2020 extension: rest days
  for (const auto& d : days) {
    const StatutoryDay* found = StatutoryDayOn(DayNumber(d.date));
    if (d.name == nullptr) {
      EXPECT_EQ(found, nullptr) << d.date.year << "-" << d.date.month << "-" << d.date.day;
    } else {
      ASSERT_NE(found, nullptr) << d.name;
      EXPECT_EQ(found->name, d.name);
    }
  }
}

// Every statutory day of the built-in years is a day off in the State
// Council's schedule.
TEST(StatutoryTest, EveryStatutoryDayIsOffInTheSchedule) {
  const WorkCalendar cn = *CalendarSet().Find("cn");
  const WorkSchedule schedule(cn, Weekend());
  for (const StatutoryDay& s : StatutoryDays()) {
    const std::int32_t year = DateOfDayNumber(s.day).year;
    if (year < cn.years.front().year || year > cn.years.back().year) continue;
    EXPECT_EQ(schedule.WorkdaysIn(s.day, s.day + 1).value, 0) << s.name << " " << year;
  }
}

}  // namespace

}  // namespace kelvaro
