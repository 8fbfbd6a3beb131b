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

WorkdayDate AddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule) {
  const std::int64_t by_weekend = schedule.GetWeekend().AddWorkdays(from, n);
  if (!schedule.HasCalendar()) return {by_weekend, true, 0};
  const CalendarAnswer answer = schedule.AddWorkdays(from, n);
  if (answer.value) return {*answer.value, true, 0};
  return {by_weekend, false, answer.unknown_years.front().first};
}
