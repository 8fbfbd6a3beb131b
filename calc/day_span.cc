/*
 * Handles the span answers that need more than the inline fast paths. Working-day questions go to
 * the calendar first; if it gives no value, the weekend's figure is returned with a reason, so
 * callers must check the outcome before taking it as the calendar's.
 */
#include "day_span.h"

#include <algorithm>

namespace kelvaro {

Outcome AnyYearsWorkdays(std::int64_t first, std::int64_t end, const WorkSchedule& schedule) {
  const CalendarAnswer answer = schedule.WorkdaysIn(first, end);
  if (answer.value) return {*answer.value};
  return {schedule.GetWeekend().WorkdaysIn(first, end), Reason::kYearsLacking};
}

ScheduleSources DaySpan::Sources() const {
  // An empty span counts no day; its year is the first day's.
  const std::int64_t last_counted = std::max(first_, End() - 1);
  // Without the max, an empty span starting on 1 January would end in the previous year, before
  // its first.
  return schedule_->SourcesOf(DateOfDayNumber(first_).year, DateOfDayNumber(last_counted).year);
}

std::vector<YearRun> UnknownYearsIn(std::int64_t first, std::int64_t end,
                                    const WorkSchedule& schedule) {
  if (!schedule.HasCalendar()) return {};
  return schedule.WorkdaysIn(first, end).unknown_years;
}

Outcome AnyYearsAddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule) {
  const CalendarAnswer answer = schedule.AddWorkdays(from, n);
  if (answer.value) return {*answer.value};
  // Relies on unknown_years holding a run whenever value is absent.
  return {schedule.GetWeekend().AddWorkdays(from, n), Reason::kYearsLacking,
          answer.unknown_years.front().first};
}

Outcome WeekendRestDays(std::int64_t first, std::int64_t end, const WorkSchedule& schedule,
                        Reason reason) {
  // February 2100 by a Saturday-Sunday weekend: 28 days less 20 working days gives 8.
  return {end - first - schedule.GetWeekend().WorkdaysIn(first, end), reason};
}

std::optional<YearsMonthsDays> YmdBetween(std::int64_t first, std::int64_t last, bool end_counted) {
  const std::int64_t end = last + (end_counted ? 1 : 0);
  // Compared after the shift: 2 January to 1 January with the end counted gives end == first, a
  // zero breakdown.
  if (end < first) return std::nullopt;
  return Breakdown(DateOfDayNumber(first), DateOfDayNumber(end));
}

}  // namespace kelvaro
