#include "date_move.h"

#include <algorithm>
#include <charconv>

#include "civil_date.h"
#include "day_span.h"
#include "floor_division.h"
#include "gregorian.h"

namespace kelvaro {

namespace {

// Returns: the day number of the period's nominal last day, before any day
// off moves it; kNoDay past the tool's years.
std::int64_t NominalEnd(std::int64_t from, std::int64_t n, Move unit) {
  if (unit == Move::kDeadlineDays) return from + n;
  // Months and years end on the day of the last month that has the start's
  // number, or on that month's last day (Civil Code art. 202).
  const CivilDate start = DateOfDayNumber(from);
  const std::int64_t months = start.month - 1 + n * (unit == Move::kDeadlineYears ? 12 : 1);
  const std::int64_t year = start.year + FloorDiv(months, 12);
  if (!InToolYears(year)) return kNoDay;
  const auto month = static_cast<std::int32_t>(FloorMod(months, 12) + 1);
  const auto y = static_cast<std::int32_t>(year);
  return DayNumber({y, month, std::min(start.day, DaysInMonth(month, LeapYear(y)))});
}

}  // namespace

Outcome Deadline(std::int64_t from, std::int64_t n, Move unit, const WorkSchedule& schedule) {
  const std::int64_t nominal = NominalEnd(from, n, unit);
  if (nominal == kNoDay || !DayInToolYears(nominal)) return {0, Reason::kOutOfRange};
  // A last day that is a day of rest moves to the day after the rest ends
  // (art. 203): the next working day, a make-up working day among them.
  if (const std::optional<bool> workday = schedule.IsWorkday(nominal)) {
    if (*workday) return {nominal};
    return AddWorkdays(nominal, 1, schedule);
  }
  const Weekend& weekend = schedule.GetWeekend();
  const std::int64_t by_weekend =
      weekend.IsOff(Weekday(nominal)) ? weekend.AddWorkdays(nominal, 1) : nominal;
  return {by_weekend, Reason::kYearsLacking, DateOfDayNumber(nominal).year};
}

Outcome MoveDate(std::int64_t from, std::int64_t n, Move move, const WorkSchedule& schedule) {
  if (!MoveAllowed(n)) return {0, Reason::kOutOfRange};
  Outcome outcome;
  switch (move) {
    case Move::kDays:
      outcome = {from + n};
      break;
    case Move::kWorkdays:
      outcome = AddWorkdays(from, n, schedule);
      break;
    case Move::kDeadlineDays:
    case Move::kDeadlineMonths:
    case Move::kDeadlineYears:
      outcome = Deadline(from, n, move, schedule);
      break;
  }
  // The date found, or the weekend's where the calendar lacks a year, may
  // lie past the tool's years. A walk whose first year lacking is past them
  // too (10000) is out of range: no calendar can give that year.
  if (outcome.reason == Reason::kOutOfRange || DayInToolYears(outcome.value)) return outcome;
  if (outcome.reason == Reason::kYearsLacking && InToolYears(outcome.year)) {
    return {kNoStandIn, outcome.reason, outcome.year};
  }
  return {0, Reason::kOutOfRange};
}

std::optional<Move> PeriodUnit(std::string_view letter) {
  if (letter == "d") return Move::kDeadlineDays;
  if (letter == "m") return Move::kDeadlineMonths;
  if (letter == "y") return Move::kDeadlineYears;
  return std::nullopt;
}

std::int64_t MaxPeriod(Move unit) {
  switch (unit) {
    case Move::kDeadlineMonths:
      return kMaxPeriodMonths;
    case Move::kDeadlineYears:
      return kMaxPeriodYears;
    default:
      return kMaxPeriodDays;
  }
}

std::optional<Period> ParsePeriod(std::string_view text) {
  Period period;
  const char* const end = text.data() + text.size();
  const auto [digits_end, error] = std::from_chars(text.data(), end, period.n);
  if (error != std::errc() || digits_end == text.data()) return std::nullopt;
  const std::optional<Move> unit =
      digits_end == end ? Move::kDeadlineDays
                        : PeriodUnit({digits_end, static_cast<std::size_t>(end - digits_end)});
  if (!unit || !PeriodAllowed(period.n) || period.n > MaxPeriod(*unit)) return std::nullopt;
  period.unit = *unit;
  return period;
}

}  // namespace kelvaro
