#include "work_schedule.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "civil_date.h"
#include "notices.h"
#include "statutory.h"

namespace kelvaro {

namespace {

// Each run as its year, or its first and last years joined by `dash`, then
// `suffix`; the runs joined by `separator`.
std::string JoinRuns(const std::vector<YearRun>& years, std::string_view separator,
                     std::string_view dash, std::string_view suffix) {
  std::string text;
  for (const YearRun& run : years) {
    if (!text.empty()) text += separator;
    text += std::to_string(run.first);
    if (run.last > run.first) {
      text += dash;
      text += std::to_string(run.last);
    }
    text += suffix;
  }
  return text;
}

}  // namespace

std::vector<SourceRun> SourceRuns(const WorkCalendar& calendar) {
  const std::vector<CalendarYear>& years = calendar.years;
  std::vector<SourceRun> runs;
  for (std::size_t i = 0; i < years.size();) {
    std::size_t last = i;
    while (last + 1 < years.size() && years[last + 1].year == years[last].year + 1 &&
           years[last + 1].source == years[i].source) {
      ++last;
    }
    runs.push_back({{years[i].year, years[last].year}, years[i].source});
    i = last + 1;
  }
  return runs;
}

std::string YearsText(const std::vector<YearRun>& years) {
  return JoinRuns(years, kListSeparator, kYearRunDash, kYearUnit);
}

std::vector<YearRun> YearRuns(const std::vector<std::int32_t>& years) {
  std::vector<YearRun> runs;
  for (const std::int32_t year : years) {
    if (!runs.empty() && runs.back().last + 1 == year) {
      runs.back().last = year;
    } else {
      runs.push_back({year, year});
    }
  }
  return runs;
}

std::string YearRunsText(const std::vector<YearRun>& years) {
  return JoinRuns(years, ", ", "-", "");
}

std::string NoScheduleText(std::string_view calendar, const std::vector<YearRun>& years) {
  return "calendar " + std::string(calendar) + " has no schedule for " + YearRunsText(years);
}

WorkSchedule::WorkSchedule(Weekend weekend) : weekend_(weekend) {}

WorkSchedule::WorkSchedule(const WorkCalendar& calendar, Weekend weekend)
    : weekend_(weekend), has_calendar_(true), name_(calendar.name) {
  // Each changed day as its latest source says: a later year's schedule,
  // then a stacked calendar's days, win.
  std::map<std::int64_t, bool> off;
  for (const CalendarYear& year : calendar.years) {
    years_.push_back(year.year);
    sources_.emplace_back(year.year, year.source);  // rising, as the years
    for (const ChangedDay& day : year.days) off[day.day] = day.off;
  }
  for (const CalendarYear& year : calendar.on_top) {
    // By year; in a year, after its own schedule and the calendars stacked
    // before.
    const auto after = std::upper_bound(
        sources_.begin(), sources_.end(), year.year,
        [](std::int32_t y, const std::pair<std::int32_t, std::string>& s) { return y < s.first; });
    sources_.emplace(after, year.year, year.source);
    for (const ChangedDay& day : year.days) off[day.day] = day.off;
  }
  // The names, as the days: the latest source's wins.
  std::map<std::int64_t, std::string> names;
  for (const auto* years : {&calendar.years, &calendar.on_top}) {
    for (const CalendarYear& year : *years) {
      for (const ChangedDay& day : year.days) names[day.day] = day.name;
    }
  }
  for (auto& [day, name] : names) {
    if (!name.empty()) names_.emplace_back(day, std::move(name));
  }
  if (!years_.empty()) BuildWorkdays(off);
  if (calendar.law == HolidayLaw::kChina) BuildStatutory();
}

void WorkSchedule::BuildWorkdays(const std::map<std::int64_t, bool>& off) {
  from_ = DayNumber({years_.front(), 1, 1});
  to_ = DayNumber({years_.back() + 1, 1, 1});
  std::size_t run = 1;
  while (run < years_.size() && years_[run] == years_[run - 1] + 1) ++run;
  run_to_ = DayNumber({years_[run - 1] + 1, 1, 1});
  // A changed day is what its schedule says, any other day what the
  // ordinary week says.
  workdays_before_.reserve(static_cast<std::size_t>(to_ - from_ + 1));
  workdays_before_.push_back(0);
  auto change = off.lower_bound(from_);
  std::int32_t counted = 0;
  for (std::int64_t day = from_; day < to_; ++day) {
    bool workday = !weekend_.IsOff(Weekday(day));
    if (change != off.end() && change->first == day) workday = !(change++)->second;
    if (workday) {
      ++counted;
      workday_offsets_.push_back(static_cast<std::int32_t>(day - from_));
    }
    workdays_before_.push_back(counted);
  }
}

void WorkSchedule::BuildStatutory() {
  statutory_from_ = DayNumber({kStatutoryFirstYear, 1, 1});
  const std::int64_t to = DayNumber({kStatutoryLastYear + 1, 1, 1});
  std::vector<bool> kept_off(static_cast<std::size_t>(to - statutory_from_));
  // A statutory day is kept off unless the calendar works it (a calendar on
  // top may); in a year it lacks, the law's day stands.
  for (const StatutoryDay& day : StatutoryDays()) {
    kept_off[static_cast<std::size_t>(day.day - statutory_from_)] = IsWorkday(day.day) != true;
  }
  // The days off before each day d, for d from statutory_from_ to `to`.
  statutory_in_block_.reserve(kept_off.size() + 1);
  std::int32_t counted = 0;
  for (std::size_t d = 0; d <= kept_off.size(); ++d) {
    if (d % 256 == 0) statutory_block_before_.push_back(counted);
    statutory_in_block_.push_back(
        static_cast<std::uint8_t>(counted - statutory_block_before_.back()));
    if (d < kept_off.size() && kept_off[d]) ++counted;
  }
  // The rest days before each day of the first run of covered years, where
  // both counts are known.
  if (!years_.empty() && from_ >= statutory_from_ && run_to_ <= to) {
    rest_before_.reserve(static_cast<std::size_t>(run_to_ - from_ + 1));
    for (std::int64_t day = from_; day <= run_to_; ++day) {
      const std::int64_t days = day - from_;
      rest_before_.push_back(static_cast<std::int32_t>(
          days - CoveredWorkdaysIn(from_, day) -
          (StatutoryBefore(day - statutory_from_) - StatutoryBefore(from_ - statutory_from_))));
    }
  }
}

ScheduleSources WorkSchedule::SourcesOf(std::int32_t first_year, std::int32_t last_year) const {
  ScheduleSources sources;
  auto at = std::lower_bound(sources_.begin(), sources_.end(), first_year,
                             [](const auto& source, std::int32_t y) { return source.first < y; });
  for (; at != sources_.end() && at->first <= last_year; ++at) {
    const std::string& file = at->second;
    if (file.empty()) {
      sources.built_in = true;
    } else if (std::find(sources.files.begin(), sources.files.end(), file) == sources.files.end()) {
      sources.files.push_back(file);
    }
  }
  return sources;
}

std::string_view WorkSchedule::HolidayName(std::int64_t day) const {
  const auto at =
      std::lower_bound(names_.begin(), names_.end(), day,
                       [](const auto& named, std::int64_t d) { return named.first < d; });
  return at != names_.end() && at->first == day ? std::string_view(at->second) : std::string_view();
}

std::optional<bool> WorkSchedule::IsWorkday(std::int64_t day) const {
  if (!has_calendar_) return !weekend_.IsOff(Weekday(day));
  if (!Covered(DateOfDayNumber(day).year)) return std::nullopt;
  return CoveredWorkdaysIn(day, day + 1) == 1;
}

bool WorkSchedule::Covered(std::int32_t year) const {
  return std::binary_search(years_.begin(), years_.end(), year);
}

CalendarAnswer WorkSchedule::WorkdaysInAnyYears(std::int64_t first, std::int64_t last) const {
  if (last <= first) return {0, {}};
  if (years_.empty() || first < from_ || last > run_to_) {
    CalendarAnswer answer;
    // The years of the span that no schedule covers, as runs between the
    // covered ones.
    std::int32_t year = DateOfDayNumber(first).year;
    const std::int32_t last_year = DateOfDayNumber(last - 1).year;
    auto covered = std::lower_bound(years_.begin(), years_.end(), year);
    while (year <= last_year) {
      if (covered != years_.end() && *covered == year) {
        ++covered;
        ++year;
        continue;
      }
      const std::int32_t gap_end =
          covered == years_.end() ? last_year : std::min(last_year, *covered - 1);
      answer.unknown_years.push_back({year, gap_end});
      if (gap_end == last_year) break;
      year = gap_end + 1;
    }
    if (!answer.unknown_years.empty()) return answer;
  }
  return {CoveredWorkdaysIn(first, last), {}};
}

std::int32_t WorkSchedule::FirstUncovered(std::int32_t year, int step) const {
  while (Covered(year)) year += step;
  return year;
}

CalendarAnswer WorkSchedule::AddWorkdays(std::int64_t from, std::int64_t n) const {
  if (n == 0) return {from, {}};
  // As a walk would go: day by day from the day after (or before) `from`,
  // to the n-th working day, unless a day of a year the calendar lacks comes
  // first. The table gives the n-th working day at once; the years between
  // are then looked at only outside the first run of covered years.
  const bool forward = n > 0;
  const std::int64_t first_step = from + (forward ? 1 : -1);
  if (first_step < from_ || first_step >= to_) {
    return {std::nullopt, {{DateOfDayNumber(first_step).year, DateOfDayNumber(first_step).year}}};
  }
  // Working days of the table before `from` (back) or up to it (forward),
  // and the ordinal of the one asked for.
  const std::int64_t counted =
      workdays_before_[static_cast<std::size_t>(first_step - from_ + (forward ? 0 : 1))];
  const std::int64_t ordinal = forward ? counted + n - 1 : counted + n;
  const auto total = static_cast<std::int64_t>(workday_offsets_.size());
  const bool in_table = ordinal >= 0 && ordinal < total;
  // The day found, or the table's last (first) day when the walk runs past it.
  const std::int64_t day = in_table ? from_ + workday_offsets_[static_cast<std::size_t>(ordinal)]
                                    : (forward ? to_ - 1 : from_);
  const std::int64_t low = forward ? first_step : day;
  const std::int64_t high = forward ? day : first_step;
  if (in_table && low >= from_ && high < run_to_) return {day, {}};
  const std::int32_t start_year = DateOfDayNumber(first_step).year;
  const std::int32_t lacking = FirstUncovered(start_year, forward ? 1 : -1);
  const std::int32_t end_year = DateOfDayNumber(day).year;
  if (!in_table || (forward ? lacking <= end_year : lacking >= end_year)) {
    return {std::nullopt, {{lacking, lacking}}};
  }
  return {day, {}};
}

}  // namespace kelvaro
