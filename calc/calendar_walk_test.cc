// Walks every day from -999-01-01 to 3201-12-31: year 0, a whole 400-year
// cycle and year 3200 with its missing 29 February all lie on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calendar.h"
#include "notice_recorder.h"

namespace {

namespace chr = std::chrono;

std::string DateText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);  // -1 gives "-001"
  return text;
}

chr::sys_days CivilDay(int year, int month, int day) {
  return chr::sys_days{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                       chr::day{static_cast<unsigned>(day)}};
}

TEST(CalendarWalkTest, CountGrowsByOneADayAndAgreesWithTheCivilCalendar) {
  constexpr int kFirstYear = -999;
  constexpr int kLastYear = 3201;
  const std::string origin = DateText(kFirstYear, 1, 1);
  const chr::sys_days civil_origin = CivilDay(kFirstYear, 1, 1);

  NoticeRecorder recorder;
  std::int64_t expected = 0;
  // The civil calendar has 29 February in every multiple of 400; this one
  // skips it in the multiples of 3200 (here 0 and 3200).
  std::int64_t skipped_leap_days = 0;
  std::int64_t days_walked = 0;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const int leap = LeapYear(year);
    for (int month = 1; month <= 12; ++month) {
      if (month == 3 && year % 3200 == 0) ++skipped_leap_days;
      for (int day = 1; day <= DaysInMonth(month, leap); ++day) {
        const std::string date = DateText(year, month, day);
        ASSERT_EQ(DayInterval(origin, date), std::to_string(expected)) << date;
        const std::int64_t civil = (CivilDay(year, month, day) - civil_origin).count();
        ASSERT_EQ(expected, civil - skipped_leap_days) << date;
        ++expected;
        ++days_walked;
      }
    }
  }
  EXPECT_TRUE(recorder.notices.empty());
  EXPECT_EQ(days_walked, (CivilDay(kLastYear + 1, 1, 1) - civil_origin).count() - 2);
}

}  // namespace
