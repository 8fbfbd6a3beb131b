#pragma once

#include "civil_date.h"
#include "work_schedule.h"

namespace kelvaro {

// A calendar in years no real schedule covers, so that a year appended to
// the data changes no test: 2100 covered, with Monday 2100-02-08 to Friday
// 02-12 off and Saturday 02-13 worked; 2101 not; and 9999 covered alone,
// with nothing changed, the last year the tool takes.
inline const WorkSchedule& FixtureSchedule() {
  const auto day = [](std::int32_t m, std::int32_t d) { return DayNumber({2100, m, d}); };
  static const WorkSchedule schedule(WorkCalendar{"fx",
                                                  {{2100,
                                                    {{day(2, 8), true},
                                                     {day(2, 9), true},
                                                     {day(2, 10), true},
                                                     {day(2, 11), true},
                                                     {day(2, 12), true},
                                                     {day(2, 13), false}},
                                                    ""},
                                                   {9999, {}, ""}},
                                                  {}},
                                     Weekend());
  return schedule;
}

}  // namespace kelvaro
