#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "statutory.h"
#include "work_schedule.h"

namespace kelvaro {

// What a day is by a calendar, as pay and leave tell days apart: a working
// day (工作日), a statutory holiday (法定节假日, paid at 300% when worked) or a
// rest day (休息日: the weekend, and the days off a notice arranges that the
// law does not name).
// Numbered from 0 as kDayKindCount counts them: Python's codes are these.
enum class DayKind : std::uint8_t { kWorkday, kRest, kStatutory };
inline constexpr int kDayKindCount = 3;

// Returns: the kind's key where data names it (JSON, SQL, Python):
// "workday", "rest" or "statutory".
std::string_view DayKindName(DayKind kind);

// Returns: the kind's label where a person reads it (--day, the window):
// 工作日, 休息日 or 法定节假日, or 未知 for nothing (a year the calendar lacks).
std::string_view DayKindLabel(std::optional<DayKind> kind);

// A day by a calendar.
struct DayByCalendar {
  std::optional<DayKind> kind;              // nothing where the calendar lacks the year
  bool makeup = false;                      // a weekend day worked (补班)
  const StatutoryDay* statutory = nullptr;  // the law's holiday on the day, if any
  // The holiday the day belongs to: the calendar's name for it (a make-up
  // day's: the holiday it serves), else the law's; empty for none.
  std::string_view holiday;
};

// Returns: the holiday words for `day`, as every face shows them: the
// holiday's name (春节), and for a make-up day 补班 after it (春节补班, or 补班
// alone where the calendar names none); empty for a day of no holiday.
std::string HolidayText(const DayByCalendar& day);

// Returns: day number `day` by `schedule`'s calendar: a day off the law names
// is statutory (in a year the calendar lacks too); any other day off is
// rest, and a working day is one, in the years the calendar covers.
DayByCalendar DayOf(std::int64_t day, const WorkSchedule& schedule);

// Returns: DayOf(day, schedule).kind, from the schedule's tables where they
// reach (the main segment, and the statutory days' years for a calendar
// that keeps them): a few lookups and no branch on the kind, for answering
// many dates at memory speed.
inline std::optional<DayKind> KindOf(std::int64_t day, const WorkSchedule& schedule) {
  std::int64_t workday = 0;
  std::int64_t statutory = 0;
  if (schedule.FirstRunWorkdaysIn(day, day + 1, workday) &&
      (!schedule.HasStatutory() || schedule.StatutoryDaysIn(day, day + 1, statutory))) [[likely]] {
    // A working day, else a statutory day off, else a rest day.
    return static_cast<DayKind>((1 - workday) * (1 + statutory));
  }
  return DayOf(day, schedule).kind;
}

}  // namespace kelvaro
