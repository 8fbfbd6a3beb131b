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

// "2007-2027" for a run of years, "2028" for one.
std::string RunText(std::int32_t first, std::int32_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

CalendarSet::CalendarSet() : calendars_{BuiltInCalendar()} {}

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
    for (CalendarYear& year : files[i].years) {
      auto at = std::lower_bound(
          calendar->years.begin(), calendar->years.end(), year.year,
          [](const CalendarYear& y, std::int32_t value) { return y.year < value; });
      if (at != calendar->years.end() && at->year == year.year) {
        *at = std::move(year);
      } else {
        calendar->years.insert(at, std::move(year));
      }
    }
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
    if (!result) {
      result = *found;
    } else {
      // The stacked calendar's days go on top, over every year below.
      result->name += "+" + found->name;
      for (const CalendarYear& extra : found->years) {
        result->overrides.insert(result->overrides.end(), extra.days.begin(), extra.days.end());
      }
    }
    if (plus == std::string_view::npos) return result;
    names.remove_prefix(plus + 1);
  }
}

std::string CalendarListing(const WorkCalendar& calendar) {
  std::string text = calendar.name;
  const std::vector<CalendarYear>& years = calendar.years;
  // The covered years, as runs.
  for (std::size_t i = 0; i < years.size();) {
    std::size_t run = i;
    while (run + 1 < years.size() && years[run + 1].year == years[run].year + 1) ++run;
    text += (i == 0 ? " " : ", ") + RunText(years[i].year, years[run].year);
    i = run + 1;
  }
  text += '\n';
  // Where they came from, a run of years from one source a line.
  for (std::size_t i = 0; i < years.size();) {
    std::size_t run = i;
    while (run + 1 < years.size() && years[run + 1].year == years[run].year + 1 &&
           years[run + 1].source == years[i].source) {
      ++run;
    }
    text += "  " + RunText(years[i].year, years[run].year) + " " +
            (years[i].source.empty() ? "built in" : years[i].source) + "\n";
    i = run + 1;
  }
  return text;
}
