#pragma once

#include <cstdint>
#include <string>

#include "gregorian.h"
#include "work_calendar.h"
#include "work_schedule.h"

namespace kelvaro {

// kelvaro-count --ics: a calendar's days off and make-up days as iCalendar
// (RFC 5545), for any calendar app: one all-day event for each run of days
// off the calendar gives (its summary the holidays it belongs to, as the
// calendar names them; its description the statutory days in it by date;
// 休息日 for a run no name is given), and one for each weekend day worked
// (its HolidayText: 春节补班). A run of days off that crosses the edge of
// the years asked is written whole, so that one holiday is one event with
// one UID, from its first day, whichever years are asked. Each event's
// DTSTAMP and LAST-MODIFIED are its schedule's revision (CalendarYear::
// revised: its notice's date, or its file's change), and SEQUENCE that
// year's amendments: the same calendar gives the same bytes, and an amended
// one reaches a calendar app as an update. Lines end in CRLF and fold at 75
// octets between whole UTF-8 characters.

// The years --ics writes: those whose dates iCalendar's Gregorian calendar
// (CALSCALE:GREGORIAN) numbers as the tool does (gregorian.h), all of them
// within the years 0001-9999 that RFC 5545 writes.
inline constexpr std::int32_t kIcsFirstYear = kSameFirstYear;
inline constexpr std::int32_t kIcsLastYear = kSameLastYear;

// Returns: the iCalendar text of `calendar`'s years first_year to
// last_year, counted by `schedule` (the calendar with its weekend).
// Requires: the calendar covers every one of those years, all within
// kIcsFirstYear to kIcsLastYear.
std::string IcsText(const WorkCalendar& calendar, const WorkSchedule& schedule,
                    std::int32_t first_year, std::int32_t last_year);

// Returns: `line` folded as RFC 5545 folds content lines: at most 75 octets
// a line, never inside a UTF-8 sequence, each continuation after CRLF and a
// space; CRLF at the end.
std::string FoldedLine(std::string_view line);

}  // namespace kelvaro
