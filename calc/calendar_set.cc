/*
 * Merges the years of calendar files into the built-in calendars and resolves names such as
 * "cn+acme" to one calendar. AddCalendarFiles separates failed reads from usable files and hands
 * the latter to Add, which drops files that contradict each other before ReplaceYears merges the
 * rest. Find and StackProblem both go through Parts, so they agree on which names are valid; Find
 * then folds the parts together with Stacked. The years of a calendar must stay sorted by number,
 * since ReplaceYears finds its place by binary search.
 */
#include "calendar_set.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kelvaro {

namespace {

// Returns a pointer into `file`, or null when it does not give the year. Add dereferences the
// result unchecked, as it asks only for years it has just listed from that same file.
const CalendarYear* YearOf(const CalendarFile& file, std::int32_t year) {
  for (const CalendarYear& y : file.years) {
    if (y.year == year) return &y;
  }
  return nullptr;
}

}  // namespace

CalendarSet::CalendarSet(const std::vector<std::string>* only)
    : calendars_(BuiltInCalendars(only)) {}

std::vector<FileProblem> CalendarSet::Add(std::vector<CalendarFile> files) {
  // The files that give each calendar's year: one look at each year of each
  // file, so that thousands of files cost no more than their years.
  std::map<std::pair<std::string_view, std::int32_t>, std::vector<std::size_t>> givers;
  // The keys view the calendar names inside `files`, so `files` must not be resized or its names
  // moved while `givers` is in use.
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const CalendarYear& year : files[i].years) {
      givers[{files[i].calendar, year.year}].push_back(i);
    }
  }
  // A year two files give differently is known from none of them: every file
  // that gives it is left out, whole.
  std::vector<FileProblem> conflicts;
  std::vector<bool> left_out(files.size());
  for (const auto& [key, giving] : givers) {
    const std::vector<std::size_t>& indexes = giving;  // a name a lambda can take
    const auto days = [&, year = key.second](std::size_t i) -> const std::vector<ChangedDay>& {
      return YearOf(files[i], year)->days;
    };
    // Comparing with the first giver is enough, since equality carries over. Only the changed days
    // count, not the source, and a year with a single giver passes.
    if (std::all_of(indexes.begin(), indexes.end(),
                    [&](std::size_t i) { return days(i) == days(indexes.front()); })) {
      continue;
    }
    // The first few files by name, and how many there are.
    FileProblem conflict = FileProblem::In("", FileProblem::Kind::kFilesDiffer);
    conflict.text = key.first;
    conflict.year = key.second;
    constexpr std::size_t kNamed = 3;
    for (std::size_t n = 0; n < indexes.size() && n < kNamed; ++n) {
      conflict.files.push_back(files[indexes[n]].path);
    }
    conflict.file_count = indexes.size();
    conflicts.push_back(std::move(conflict));
    // A file already left out still takes part in the comparisons for its other years, so the
    // result does not depend on the order of the keys.
    for (const std::size_t i : indexes) left_out[i] = true;
  }
  // Each calendar by name, looked up once a file.
  std::map<std::string, std::size_t, std::less<>> by_name;
  // Holds indexes rather than pointers, because adding a calendar below may reallocate calendars_.
  // The sort has to wait until the last lookup, as it would make these indexes wrong.
  for (std::size_t i = 0; i < calendars_.size(); ++i) by_name.emplace(calendars_[i].name, i);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (left_out[i]) continue;
    const auto [at, added] = by_name.try_emplace(files[i].calendar, calendars_.size());
    if (added) calendars_.push_back({files[i].calendar, {}, {}});
    ReplaceYears(calendars_[at->second], std::move(files[i].years));
  }
  std::sort(calendars_.begin(), calendars_.end(),
            [](const WorkCalendar& a, const WorkCalendar& b) { return a.name < b.name; });
  return conflicts;
}

std::optional<WorkCalendar> CalendarSet::Find(std::string_view names) const {
  std::vector<const WorkCalendar*> parts;
  if (!Parts(names, parts).empty()) return std::nullopt;
  // There is a first part even for empty `names`, since StackedNames returns at least one name or
  // Parts reports a problem. Copying it leaves the set unchanged.
  WorkCalendar result = *parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) result = Stacked(std::move(result), *parts[i]);
  return result;
}

std::string CalendarSet::StackProblem(std::string_view names) const {
  std::vector<const WorkCalendar*> parts;
  return Parts(names, parts);
}

std::string CalendarSet::Parts(std::string_view names,
                               std::vector<const WorkCalendar*>& parts) const {
  const std::vector<std::string> stacked = StackedNames(names);
  if (stacked.size() > kMaxStacked) {
    return "more than " + std::to_string(kMaxStacked) + " calendars stacked";
  }
  for (std::size_t i = 0; i < stacked.size(); ++i) {
    const std::string& name = stacked[i];
    // A calendar twice would change nothing the first did not: a mistake.
    if (std::find(stacked.begin(), stacked.begin() + static_cast<std::ptrdiff_t>(i), name) !=
        stacked.begin() + static_cast<std::ptrdiff_t>(i)) {
      return "calendar " + name + " is stacked twice";
    }
    const auto found = std::find_if(calendars_.begin(), calendars_.end(),
                                    [&](const WorkCalendar& c) { return c.name == name; });
    if (found == calendars_.end()) {
      // The part unknown; the whole name where the part is empty ("cn+").
      return "no calendar " + (stacked.size() == 1 || name.empty() ? std::string(names) : name);
    }
    // Points into calendars_, so the parts hold only until the set next changes.
    parts.push_back(&*found);
  }
  return {};
}

std::vector<std::string> StackedNames(std::string_view names) {
  std::vector<std::string> stacked;
  for (;;) {
    // Tested before the next name is added, so the list can reach kMaxStacked + 1, which is how
    // Parts tells 17 names from an allowed 16.
    if (stacked.size() > kMaxStacked) return stacked;
    const std::size_t plus = names.find('+');
    stacked.push_back(LowerCase(names.substr(0, plus)));
    if (plus == std::string_view::npos) return stacked;
    names.remove_prefix(plus + 1);
  }
}

void ReplaceYears(WorkCalendar& calendar, std::vector<CalendarYear> years) {
  for (CalendarYear& year : years) {
    // With years 2024 and 2026, 2025 lands on 2026 and is inserted before it, which keeps the
    // order.
    auto at =
        std::lower_bound(calendar.years.begin(), calendar.years.end(), year.year,
                         [](const CalendarYear& y, std::int32_t value) { return y.year < value; });
    if (at != calendar.years.end() && at->year == year.year) {
      *at = std::move(year);
    } else {
      calendar.years.insert(at, std::move(year));
    }
  }
}

WorkCalendar Stacked(WorkCalendar base, const WorkCalendar& top) {
  base.name += "+" + top.name;
  // Later entries lie higher: "cn+acme+night" holds acme's years, then night's. The years of `top`
  // go before its own on_top to keep that order.
  base.on_top.insert(base.on_top.end(), top.years.begin(), top.years.end());
  base.on_top.insert(base.on_top.end(), top.on_top.begin(), top.on_top.end());
  return base;
}

void AddCalendarFiles(UserCalendars& user, std::vector<CalendarFileResult> files) {
  std::vector<CalendarFile> read;
  for (CalendarFileResult& file : files) {
    if (file.problem) {
      user.problems.push_back(std::move(*file.problem));
    } else {
      // The check reads the file before the move below empties it.
      for (LawFinding& finding : CheckAgainstLaw(file.file)) {
        user.findings.push_back(std::move(finding));
      }
      read.push_back(std::move(file.file));
    }
  }
  // All files go in by one call, because Add compares only the files it is given together.
  for (FileProblem& conflict : user.calendars.Add(std::move(read))) {
    user.problems.push_back(std::move(conflict));
  }
}

}  // namespace kelvaro
