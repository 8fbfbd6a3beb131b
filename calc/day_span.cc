#include "day_span.h"

#include <utility>

WorkdayAnswer DaySpan::AnyYearsWorkdaysBy(const WorkSchedule& schedule) const {
  CalendarAnswer answer = schedule.WorkdaysIn(first_, End());
  if (answer.value) return {*answer.value, {}};
  return {WeekendWorkdaysBy(schedule), std::move(answer.unknown_years)};
}

WorkdayAnswer AddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule) {
  const std::int64_t by_weekend = schedule.GetWeekend().AddWorkdays(from, n);
  if (!schedule.HasCalendar()) return {by_weekend, {}};
  CalendarAnswer answer = schedule.AddWorkdays(from, n);
  if (answer.value) return {*answer.value, {}};
  return {by_weekend, std::move(answer.unknown_years)};
}
