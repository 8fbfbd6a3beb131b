#include "day_span.h"

WorkdayAnswer DaySpan::AnyYearsWorkdaysBy(const WorkSchedule& schedule) const {
  const CalendarAnswer answer = schedule.WorkdaysIn(first_, End());
  if (answer.value) return {*answer.value, true};
  return {WeekendWorkdaysBy(schedule), false};
}

std::vector<YearRun> DaySpan::UnknownYearsBy(const WorkSchedule& schedule) const {
  if (!schedule.HasCalendar()) return {};
  return schedule.WorkdaysIn(first_, End()).unknown_years;
}

WorkdayDate AnyYearsAddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule) {
  const CalendarAnswer answer = schedule.AddWorkdays(from, n);
  if (answer.value) return {*answer.value, true, 0};
  return {schedule.GetWeekend().AddWorkdays(from, n), false, answer.unknown_years.front().first};
}
