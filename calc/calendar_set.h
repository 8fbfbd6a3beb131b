#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "law_check.h"
#include "work_calendar.h"

namespace kelvaro {

// The calendars a count can name: the built-in ones, with the years of the
// user's files on top.
class CalendarSet {
 public:
  // The built-in calendars alone; with `only`, just those it names (a
  // run that counts by one calendar builds no other).
  explicit CalendarSet(const std::vector<std::string>* only = nullptr);

  // Adds `files`: each file's years replace those whole years of the calendar
  // it adds to, or make a new calendar. Two of `files` that give the same
  // calendar's year differently are both left out.
  // Returns: a problem for each such year, naming the files and the year.
  std::vector<FileProblem> Add(std::vector<CalendarFile> files);

  // Returns: the calendar `names` names: one name ("cn"), or names joined by
  // "+" ("cn+acme"), which counts by the first with each next one's changed
  // days on top, winning on its days, over the first one's years; case does
  // not count. Nothing when StackProblem finds one. Time linear in `names`
  // up to kMaxStacked parts; a longer stack is refused before any is read.
  std::optional<WorkCalendar> Find(std::string_view names) const;

  // Returns: why `names` names no calendar, in English ("no calendar acme",
  // naming the part of a stack that is unknown; "calendar cn is stacked
  // twice"; "more than 16 calendars stacked"), or empty when Find finds it.
  std::string StackProblem(std::string_view names) const;

  // Returns: every calendar, by name.
  const std::vector<WorkCalendar>& All() const { return calendars_; }

 private:
  // Returns: StackProblem's answer for `names`; when it is empty, `parts`
  // holds the calendars it stacks, first to last.
  std::string Parts(std::string_view names, std::vector<const WorkCalendar*>& parts) const;

  std::vector<WorkCalendar> calendars_;
};

// The most calendars a name stacks: a company's days on a region's on the
// country's are three, and each costs a count's set-up its years.
inline constexpr std::size_t kMaxStacked = 16;

// Returns: the calendars a name names, in lower case, first to last: "cn"
// for "cn", "cn" and "acme" for "cn+ACME"; at most kMaxStacked + 1, so
// that a longer stack is known too long without reading all of it.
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
  std::vector<LawFinding> findings;   // files used that go against the law
};

// Adds files read to `user`: a file that could not be read, or two that
// give a year differently, are left out and named in its problems; where a
// file used goes against China's law (CheckAgainstLaw), its findings.
void AddCalendarFiles(UserCalendars& user, std::vector<CalendarFileResult> files);

}  // namespace kelvaro
