#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "civil_date.h"
#include "outcome.h"
#include "work_schedule.h"
#include "years_months_days.h"

namespace kelvaro {

// The counts a span answers, each by one call (DaySpan::Count): every face
// names them its own way (an option, a Python function, an SQL function)
// and only formats or raises the outcome.
enum class SpanCount : std::uint8_t {
  kDays,           // the days counted
  kWorkdays,       // working days, by the calendar or the weekend alone
  kStatutoryDays,  // the law's holidays the calendar keeps off (statutory.h)
  kRestDays,       // the days off that are not statutory
};

// The rare cases of DaySpan's inline answers, out of line and given the
// span's days rather than the span, so that a loop's span stays in
// registers: the working days in [first, end) by `schedule` where they
// reach past its covered run (DaySpan::WorkdaysBy), and the weekend's days
// off, where a count of rest days is not known (DaySpan::RestDays).
[[gnu::noinline]] Outcome AnyYearsWorkdays(std::int64_t first, std::int64_t end,
                                           const WorkSchedule& schedule);
[[gnu::noinline]] Outcome WeekendRestDays(std::int64_t first, std::int64_t end,
                                          const WorkSchedule& schedule, Reason reason);
// The years in [first, end) that `schedule`'s calendar lacks (DaySpan::UnknownYears).
std::vector<YearRun> UnknownYearsIn(std::int64_t first, std::int64_t end,
                                    const WorkSchedule& schedule);

// The days from one day number to another, and every answer about them: the
// count itself, with both ends, in years, months and days, in weeks, and in
// working days by a weekend and a calendar. Built from numbers, so that the
// window, kelvaro-count, Python and SQL all ask the same value; each face
// only formats what it answers. Cheap to build and to ask: the answers a
// batch asks are inline.
class DaySpan {
 public:
  // The span from day `first` to day `last` (civil_date.h), counted by
  // `schedule`'s weekend and calendar, if it has one; `end_counted` counts
  // `last` too ("both ends"). `schedule` must outlive the span.
  // Requires: first <= last.
  DaySpan(std::int64_t first, std::int64_t last, const WorkSchedule& schedule,
          bool end_counted = false)
      : first_(first), last_(last), schedule_(&schedule), end_counted_(end_counted) {}

  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return last_; }
  bool EndCounted() const { return end_counted_; }
  const WorkSchedule& Schedule() const { return *schedule_; }

  // The days from first to last, the first counted and the last not, as the
  // window shows them; and with both ends counted.
  std::int64_t Days() const { return last_ - first_; }
  std::int64_t DaysBothEnds() const { return Days() + 1; }

  // The day after the days counted: last, or the day after it when the end
  // is counted.
  std::int64_t End() const { return last_ + (end_counted_ ? 1 : 0); }
  // The days counted, [first, End()).
  std::int64_t CountedDays() const { return End() - first_; }

  // The days counted as whole years, months and days, and as whole weeks
  // and the days left over.
  YearsMonthsDays Ymd() const { return Breakdown(DateOfDayNumber(first_), DateOfDayNumber(End())); }
  std::int64_t Weeks() const { return CountedDays() / 7; }
  std::int64_t RemainderDays() const { return CountedDays() % 7; }

  // The working days counted by the weekend alone.
  std::int64_t WeekendWorkdays() const { return WeekendWorkdaysBy(*schedule_); }

  // The working days counted by the schedule's calendar (by the weekend
  // alone without one), or, where the span reaches years the calendar does
  // not cover, by the weekend with those years.
  [[gnu::always_inline]] Outcome Workdays() const { return WorkdaysBy(*schedule_); }

  // Returns: Workdays() by another schedule of the same span (the JSON's
  // China count beside the calendar asked for). Forced inline, and the rare
  // case kept out of line, so that a batch's answer stays in registers.
  [[gnu::always_inline]] Outcome WorkdaysBy(const WorkSchedule& schedule) const {
    if (!schedule.HasCalendar()) return {WeekendWorkdaysBy(schedule)};
    if (std::int64_t n; schedule.FirstRunWorkdaysIn(first_, End(), n)) return {n};
    return AnyYearsWorkdays(first_, End(), schedule);
  }

  // Returns: the years the span counts that the schedule's calendar does not
  // cover, as runs, rising; empty where Workdays() is by the calendar.
  std::vector<YearRun> UnknownYears() const { return UnknownYearsBy(*schedule_); }

  // Returns: the statutory holidays among the days counted (statutory.h), by
  // a calendar that keeps them (WorkCalendar::law; none for any other): the
  // law's days that the calendar does not make working days, known in a
  // year the calendar lacks too; kStatutoryUnknown where the span reaches
  // days before 1950 or after 2100, whose statutory days no calendar file
  // can give.
  [[gnu::always_inline]] Outcome StatutoryDays() const {
    if (!schedule_->HasStatutory()) return {0};
    std::int64_t count = 0;
    if (!schedule_->StatutoryDaysIn(first_, End(), count)) [[unlikely]]
      return {0, Reason::kStatutoryUnknown};
    return {count};
  }
  // Returns: the rest days among the days counted: the days off that are
  // not statutory; kStatutoryUnknown as StatutoryDays(), or else, where the
  // calendar lacks a year, kYearsLacking with every day off the weekend
  // gives, as Workdays() answers by the weekend.
  [[gnu::always_inline]] Outcome RestDays() const {
    if (std::int64_t n; schedule_->FirstRunRestDaysIn(first_, End(), n)) return {n};
    const Outcome workdays = Workdays();
    const Outcome statutory = StatutoryDays();
    if (!workdays.Known() || !statutory.Known()) [[unlikely]] {
      return WeekendRestDays(first_, End(), *schedule_,
                             statutory.Known() ? workdays.reason : statutory.reason);
    }
    return {CountedDays() - workdays.value - statutory.value};
  }

  // Returns: the count asked, as the method of its name answers it. Inline,
  // so that a loop over one count keeps only that count's work.
  [[gnu::always_inline]] Outcome Count(SpanCount count) const {
    switch (count) {
      case SpanCount::kDays:
        return {CountedDays()};
      case SpanCount::kWorkdays:
        return Workdays();
      case SpanCount::kStatutoryDays:
        return StatutoryDays();
      case SpanCount::kRestDays:
        break;
    }
    return RestDays();
  }

  // Returns: where the schedule's years that the span counts came from.
  ScheduleSources Sources() const;
  std::vector<YearRun> UnknownYearsBy(const WorkSchedule& schedule) const {
    return UnknownYearsIn(first_, End(), schedule);
  }

 private:
  std::int64_t WeekendWorkdaysBy(const WorkSchedule& schedule) const {
    return schedule.GetWeekend().WorkdaysIn(first_, End());
  }

  std::int64_t first_;
  std::int64_t last_;
  const WorkSchedule* schedule_;
  bool end_counted_;
};

// Two days in either order, as Python and SQL take them: the span of the
// two in order, and whether the end came first. An end before the start
// counts back: each answer is the span's in order, negated (Signed).
struct SpanEitherWay {
  SpanEitherWay(std::int64_t from, std::int64_t to, const WorkSchedule& schedule, bool end_counted)
      : back(to < from), span(back ? to : from, back ? from : to, schedule, end_counted) {}

  std::int64_t Signed(std::int64_t answer) const { return back ? -answer : answer; }

  bool back;
  DaySpan span;
};

// Returns: the table `count` reads for a span within `schedule`'s main
// segment (WorkSchedule::PrefixTable), where Count(count) is that table's
// difference; none for the days, which need no table, and where the
// schedule has none.
inline WorkSchedule::PrefixTable CountTable(SpanCount count, const WorkSchedule& schedule) {
  switch (count) {
    case SpanCount::kWorkdays:
      return schedule.FirstRunWorkdaysTable();
    case SpanCount::kStatutoryDays:
      return schedule.FirstRunStatutoryTable();
    case SpanCount::kRestDays:
      return schedule.FirstRunRestTable();
    case SpanCount::kDays:
      break;
  }
  return {};
}

// Returns: SpanEitherWay's days counted (DaySpan::CountedDays), signed;
// branch-free, for the loops over arrays.
inline std::int64_t SignedCountedDays(std::int64_t from, std::int64_t to, bool end_counted) {
  const std::int64_t days = to - from;
  const std::int64_t end = end_counted ? 1 : 0;
  return days + (days < 0 ? -end : end);
}

// Returns: the whole years, months and days from day `first` to day `last`
// (DaySpan::Ymd), `last` counted too with `end_counted`; nothing when the
// end lies before the start. An end counted is a day later, so that with
// both ends a span may end the day before it starts, and holds no day.
std::optional<YearsMonthsDays> YmdBetween(std::int64_t first, std::int64_t last, bool end_counted);

// Returns: the day `n` working days after day `from` (before it, for a
// negative n), as Weekend::AddWorkdays counts them, by `schedule`'s calendar
// (by its weekend alone without one); or, where the walk reaches a year the
// calendar does not cover, kYearsLacking with the weekend's day and that
// year. The common case inline, the rest out of line.
Outcome AnyYearsAddWorkdays(std::int64_t from, std::int64_t n, const WorkSchedule& schedule);
[[gnu::always_inline]] inline Outcome AddWorkdays(std::int64_t from, std::int64_t n,
                                                  const WorkSchedule& schedule) {
  if (!schedule.HasCalendar()) return {schedule.GetWeekend().AddWorkdays(from, n)};
  if (std::int64_t day; schedule.FirstRunAddWorkdays(from, n, day)) return {day};
  return AnyYearsAddWorkdays(from, n, schedule);
}

}  // namespace kelvaro
