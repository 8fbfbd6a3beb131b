#include "day_span.h"

#include <algorithm>

#include "day_kind.h"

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

WorkdayAnswer DaySpan::StatutoryDays() const {
  if (!HasStatutoryDays(schedule_->CalendarName())) return {0, true};
  if (!StatutoryKnownIn(first_, End())) return {0, false};
  const std::span<const StatutoryDay> all = ::StatutoryDays();
  auto at = std::lower_bound(all.begin(), all.end(), first_,
                             [](const StatutoryDay& s, std::int64_t d) { return s.day < d; });
  std::int64_t count = 0;
  for (; at != all.end() && at->day < End(); ++at) {
    if (schedule_->IsWorkday(at->day) != true) ++count;
  }
  return {count, true};
}

WorkdayAnswer DaySpan::RestDays() const {
  const WorkdayAnswer workdays = Workdays();
  const WorkdayAnswer statutory = StatutoryDays();
  if (!workdays.ByCalendar() || !statutory.ByCalendar()) return {0, false};
  return {CountedDays() - workdays.value - statutory.value, true};
}
