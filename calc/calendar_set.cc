#include "calendar_set.h"

#include <algorithm>

namespace {

WorkCalendar* Named(std::vector<WorkCalendar>& calendars, std::string_view name) {
  const auto found = std::find_if(calendars.begin(), calendars.end(),
                                  [&](const WorkCalendar& c) { return c.name == name; });
  return found == calendars.end() ? nullptr : &*found;
}

const CalendarYear* YearOf(const CalendarFile& file, std::int32_t year) {
  for (const CalendarYear& y : file.years) {
    if (y.year == year) return &y;
  }
  return nullptr;
}

}  // namespace

CalendarSet::CalendarSet() : calendars_(BuiltInCalendars()) {}

std::vector<std::string> CalendarSet::Add(std::vector<CalendarFile> files) {
  std::vector<std::string> conflicts;
  std::vector<bool> left_out(files.size());
  for (std::size_t a = 0; a < files.size(); ++a) {
    for (std::size_t b = a + 1; b < files.size(); ++b) {
      if (files[a].calendar != files[b].calendar) continue;
      for (const CalendarYear& year : files[a].years) {
        const CalendarYear* other = YearOf(files[b], year.year);
        if (other == nullptr || other->days == year.days) continue;
        conflicts.push_back(files[a].path + " and " + files[b].path + " differ on " +
                            files[a].calendar + " " + std::to_string(year.year));
        left_out[a] = left_out[b] = true;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (left_out[i]) continue;
    WorkCalendar* calendar = Named(calendars_, files[i].calendar);
    if (calendar == nullptr) {
      calendars_.push_back({files[i].calendar, {}, {}});
      calendar = &calendars_.back();
    }
    ReplaceYears(*calendar, std::move(files[i].years));
  }
  std::sort(calendars_.begin(), calendars_.end(),
            [](const WorkCalendar& a, const WorkCalendar& b) { return a.name < b.name; });
  return conflicts;
}

std::optional<WorkCalendar> CalendarSet::Find(std::string_view names) const {
  std::optional<WorkCalendar> result;
  for (;;) {
    const std::size_t plus = names.find('+');
    const auto found =
        std::find_if(calendars_.begin(), calendars_.end(),
                     [&](const WorkCalendar& c) { return c.name == names.substr(0, plus); });
    if (found == calendars_.end()) return std::nullopt;
    result = result ? Stacked(std::move(*result), *found) : *found;
    if (plus == std::string_view::npos) return result;
    names.remove_prefix(plus + 1);
  }
}

void ReplaceYears(WorkCalendar& calendar, std::vector<CalendarYear> years) {
  for (CalendarYear& year : years) {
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
  for (const CalendarYear& year : top.years) {
    base.overrides.insert(base.overrides.end(), year.days.begin(), year.days.end());
  }
  base.overrides.insert(base.overrides.end(), top.overrides.begin(), top.overrides.end());
  return base;
}

void AddCalendarFiles(UserCalendars& user, std::vector<CalendarFileResult> files) {
  std::vector<CalendarFile> read;
  for (CalendarFileResult& file : files) {
    if (file.error.empty()) {
      read.push_back(std::move(file.file));
    } else {
      user.problems.push_back(std::move(file.error));
    }
  }
  for (std::string& conflict : user.calendars.Add(std::move(read))) {
    user.problems.push_back(std::move(conflict));
  }
}
