#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "work_calendar.h"

namespace kelvaro {

// A day of a calendar file that China's law fixes otherwise, found when a
// file of a calendar that keeps the law (WorkCalendar::law) is read: a
// warning, for the file still counts. The law fixes a year's statutory
// holidays (statutory.h) before its notice arranges the days around them.
struct LawFinding {
  enum class Rule {
    kStatutoryNotOff,  // a statutory holiday the file leaves a working day
    kWorkedWeekday,    // a worked weekday that ends no days off
    kNamedFarFromLaw,  // a day off named for a holiday more than a week from its law's days
  };

  std::string path;      // the file
  std::int64_t day = 0;  // day number (civil_date.h)
  Rule rule = Rule::kStatutoryNotOff;
  std::string holiday;  // the statutory holiday's name, for the first and last rule

  // Returns: "PATH: 2028-10-02 is a statutory holiday (国庆节) and not a
  // day off", as kelvaro-count, Python and SQL say it.
  std::string English() const;
  // Returns: the same in Chinese, as the window and the page say it.
  std::string Chinese() const;

  friend bool operator==(const LawFinding&, const LawFinding&) = default;
};

// Returns: where `file`'s years go against China's statutory holidays, in
// the years they are known (1950-2100), each day once, rising:
// - every statutory day of a year is a day off (by the file, or a Saturday
//   or Sunday it leaves);
// - every worked day is a Saturday or a Sunday, or the weekday after a day
//   off, which ends a holiday a later notice changed (2020-02-03);
// - every day off named for a statutory holiday lies within a week of one
//   of that holiday's days.
// Nothing for a file of a calendar that keeps no law (BuiltInLaw).
std::vector<LawFinding> CheckAgainstLaw(const CalendarFile& file);

}  // namespace kelvaro
