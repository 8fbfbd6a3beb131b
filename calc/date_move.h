#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "normalize_date.h"
#include "outcome.h"
#include "work_schedule.h"

namespace kelvaro {

// A date moved: by days, by working days, or to the end of a legal period
// (法定期间) of days, months or years. Each by one call (MoveDate) that
// every face names its own way (--add, --deadline; Python's add_days,
// add_workdays, deadline; SQL's functions of the same names) and only
// formats or raises.

enum class Move : std::uint8_t {
  kDays,            // n days later (earlier, for a negative n)
  kWorkdays,        // n working days later (earlier), as Weekend::AddWorkdays counts
  kDeadlineDays,    // the end of a period of n days (Deadline)
  kDeadlineMonths,  // ... of n months
  kDeadlineYears,   // ... of n years
};

// The calendar a legal period is counted by: the days off China's law and
// the State Council's schedule give (cn, with the user's cn files), and
// Saturday and Sunday. Any other calendar's days off (an exchange's, a
// company's) are not the law's days of rest.
inline constexpr std::string_view kDeadlineCalendar = "cn";

// Returns: the day number where a legal period of `n` units (days, months
// or years) from day `from` ends, by China's Civil Code, arts. 200-204
// (calc/data/deadline.md): the day it starts from is not counted; a
// period of days ends n days later; one of months or years on the day of
// its last month that has the start's number, or that month's last day
// when it has none; and an end that falls on a day off by `schedule` (a
// statutory holiday or a rest day, a weekend among them, but not a make-up
// working day) moves to the next working day. Where `schedule`'s calendar
// lacks a year that end reaches: kYearsLacking, with the end by the
// weekend alone, and that year; kOutOfRange past the tool's years.
// Requires: PeriodAllowed(n); `unit` one of the kDeadline moves;
// `schedule` by kDeadlineCalendar.
Outcome Deadline(std::int64_t from, std::int64_t n, Move unit, const WorkSchedule& schedule);

// Returns: day `from` moved as `move` says by `n`, by `schedule`;
// kOutOfRange where the date would leave the tool's years.
// Requires: for a deadline, PeriodAllowed(n), which faces check first and
// word with kPeriodTooShortText.
Outcome MoveDate(std::int64_t from, std::int64_t n, Move move, const WorkSchedule& schedule);

// A legal period holds one unit at least; every face says
// kPeriodTooShortText (messages.h) of less.
constexpr bool PeriodAllowed(std::int64_t n) { return n >= 1; }

// A period as kelvaro-count's --deadline writes it: "15" or "15d" for days,
// "2m" for months, "1y" for years.
struct Period {
  std::int64_t n = 0;
  Move unit = Move::kDeadlineDays;
};

// The largest period each unit takes: enough to leave the tool's years from
// any day in them.
inline constexpr std::int64_t kMaxPeriodDays = kMaxDaysMoved;
inline constexpr std::int64_t kMaxPeriodMonths = std::int64_t{kLastYear - kFirstYear + 1} * 12;
inline constexpr std::int64_t kMaxPeriodYears = kLastYear - kFirstYear + 1;

// Returns: the unit a period's unit letter names ("d", "m", "y"), or
// nothing.
std::optional<Move> PeriodUnit(std::string_view letter);

// Returns: the largest n `unit` takes (kMaxPeriodDays and its kin).
std::int64_t MaxPeriod(Move unit);

// Returns: `text` as a period of 1 to MaxPeriod(unit) units, days when it
// names no unit, or nothing.
std::optional<Period> ParsePeriod(std::string_view text);

}  // namespace kelvaro
