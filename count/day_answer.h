#pragma once

#include <string_view>

#include "answers.h"
#include "output_buffer.h"
#include "work_schedule.h"

namespace kelvaro {

// kelvaro-count --day: a date described by a calendar, a line each: the
// date, its weekday, its kind (工作日, 休息日, 法定节假日 or 未知 where the
// calendar lacks the year), its holiday (HolidayText: 春节, 春节补班), 农历 and
// the lunar date, and the solar term, as
//   2027-02-05 星期五 法定节假日 春节 农历丙午年腊月廿九
// or, with --json, one object with the keys date, weekday (1 Monday ... 7
// Sunday), kind, holiday, makeup, lunar, solar_term and calendar.

// Appends to `out` the description of the date `text` ("today" is `today`)
// by `schedule`, and returns true; or returns false and says why in
// `problem` (with `json`, the answer then holds it, and true is returned).
bool AnswerDay(const WorkSchedule& schedule, bool json, std::string_view text,
               std::string_view today, OutputBuffer& out, Problem& problem);

}  // namespace kelvaro
