#include "day_span.h"

WorkdayAnswer AddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule) {
  const std::int64_t by_weekend = schedule.GetWeekend().AddWorkdays(from, n);
  if (!schedule.HasCalendar()) return {by_weekend, {}};
  CalendarAnswer answer = schedule.AddWorkdays(from, n);
  if (answer.value) return {*answer.value, {}};
  return {by_weekend, std::move(answer.unknown_years)};
}
