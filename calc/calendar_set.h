#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "work_calendar.h"

namespace kelvaro {

// The calendars a count can name: the built-in ones, with the years of the
// user's files on top.
class CalendarSet {
 public:
  // The built-in calendars alone.
  CalendarSet();

  // Adds `files`: each file's years replace those whole years of the calendar
  // it adds to, or make a new calendar. Two of `files` that give the same
  // calendar's year differently are both left out.
  // Returns: a problem for each such year, naming the files and the year.
  std::vector<FileProblem> Add(std::vector<CalendarFile> files);

  // Returns: the calendar `names` names: one name ("cn"), or names joined by
  // "+" ("cn+acme"), which counts by the first with each next one's changed
  // days on top, winning on its days, over the first one's years; case does
  // not count. Nothing when a name is unknown.
  std::optional<WorkCalendar> Find(std::string_view names) const;

  // Returns: every calendar, by name.
  const std::vector<WorkCalendar>& All() const { return calendars_; }

 private:
  std::vector<WorkCalendar> calendars_;
};

// Returns: the calendars a name names, in lower case, first to last: "cn"
// for "cn", "cn" and "acme" for "cn+ACME".
std::vector<std::string> StackedNames(std::string_view names);

// Puts `years` into `calendar`: each replaces the calendar's year of the same
// number whole, or is added in its place.
void ReplaceYears(WorkCalendar& calendar, std::vector<CalendarYear> years);

// Returns: `base` with `top`'s changed days on top, winning on its days, over
// `base`'s years: "cn+acme".
WorkCalendar Stacked(WorkCalendar base, const WorkCalendar& top);

// The built-in calendars with the user's files on top, and what was left
// out of them.
struct UserCalendars {
  CalendarSet calendars;
  std::vector<FileProblem> problems;  // a bad file, or files that differ
};

// Adds files read to `user`: a file that could not be read, or two that
// give a year differently, are left out and named in its problems.
void AddCalendarFiles(UserCalendars& user, std::vector<CalendarFileResult> files);

}  // namespace kelvaro
