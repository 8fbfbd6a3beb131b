// Walks every day from -999-01-01 to 3201-12-31: year 0, a whole 400-year
// cycle and year 3200 with its missing 29 February all lie on the way. Each
// day is typed as a date text, so the walk also proves that the tool accepts
// every day that exists and names it as itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "civil_date.h"
#include "normalize_date.h"

namespace kelvaro {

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
  const CivilDate origin = {kFirstYear, 1, 1};
  const chr::sys_days civil_origin = CivilDay(kFirstYear, 1, 1);

  std::int64_t expected = 0;
  // The civil calendar has 29 February in every multiple of 400; this one
  // skips it in the multiples of 3200 (here 0 and 3200).
  std::int64_t skipped_leap_days = 0;
  std::int64_t days_walked = 0;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const bool leap = LeapYear(year);
    for (int month = 1; month <= 12; ++month) {
      if (month == 3 && year % 3200 == 0) ++skipped_leap_days;
      for (int day = 1; day <= DaysInMonth(month, leap); ++day) {
        const std::string text = DateText(year, month, day);
        const NormalizedDate typed = NormalizeDate(text);
        ASSERT_EQ(typed.date, (CivilDate{year, month, day})) << text << " " << typed.notice;
        ASSERT_EQ(typed.text, text);
        const DayIntervalResult interval = DayInterval(origin, *typed.date);
        ASSERT_EQ(interval.days, expected) << text;
        const std::int64_t civil = (CivilDay(year, month, day) - civil_origin).count();
        ASSERT_EQ(expected, civil - skipped_leap_days) << text;
        ++expected;
        ++days_walked;
      }
    }
  }
  EXPECT_EQ(days_walked, (CivilDay(kLastYear + 1, 1, 1) - civil_origin).count() - 2);
}

}  // namespace

}  // namespace kelvaro
