#include "day_span.h"

#include <algorithm>

WorkdayAnswer DaySpan::AnyYearsWorkdaysBy(const WorkSchedule& schedule) const {
  const CalendarAnswer answer = schedule.WorkdaysIn(first_, End());
  if (answer.value) return {*answer.value, true};
  return {WeekendWorkdaysBy(schedule), false};
}

ScheduleSources DaySpan::Sources() const {
  // An empty span counts no day; its year is the first day's.
  const std::int64_t last_counted = std::max(first_, End() - 1);
  return schedule_->SourcesOf(DateOfDayNumber(first_).year, DateOfDayNumber(last_counted).year);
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

WorkdayAnswer DaySpan::WeekendRestDays() const {
  return {CountedDays() - WeekendWorkdays(), false};
}

std::optional<YearsMonthsDays> YmdBetween(std::int64_t first, std::int64_t last, bool end_counted) {
  const std::int64_t end = last + (end_counted ? 1 : 0);
  if (end < first) return std::nullopt;
  return Breakdown(DateOfDayNumber(first), DateOfDayNumber(end));
}
