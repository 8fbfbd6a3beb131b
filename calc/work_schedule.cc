#include "work_schedule.h"

#include <algorithm>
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
  for (const SaidDay& said : LatestSaid(calendar)) {
    changes_.push_back({said.day->day, said.day->off});
    if (!said.day->name.empty()) names_.emplace_back(said.day->day, said.day->name);
  }
  for (const CalendarYear& year : calendar.years) {
    years_.push_back(year.year);
    sources_.emplace_back(year.year, year.source);  // rising, as the years
  }
  for (const CalendarYear& year : calendar.on_top) {
    // By year; in a year, after its own schedule and the calendars stacked
    // before.
    const auto after = std::upper_bound(
        sources_.begin(), sources_.end(), year.year,
        [](std::int32_t y, const std::pair<std::int32_t, std::string>& s) { return y < s.first; });
    sources_.emplace(after, year.year, year.source);
  }
  // The segments: each run of covered years, cut every kSegmentYears.
  for (std::size_t i = 0; i < years_.size();) {
    std::size_t last = i;
    while (last + 1 < years_.size() && years_[last + 1] == years_[last] + 1 &&
           years_[last + 1] - years_[i] < kSegmentYears) {
      ++last;
    }
    Segment& segment = segments_.emplace_back();
    segment.from = DayNumber({years_[i], 1, 1});
    segment.to = DayNumber({years_[last] + 1, 1, 1});
    i = last + 1;
  }
  // The main segment, built now: the one the calendar says most about (the
  // most changed days; the first among equals), where its questions lie.
  if (!segments_.empty()) {
    const auto changes_in = [&](const Segment& segment) {
      const auto begin = [&](std::int64_t day) {
        return std::lower_bound(changes_.begin(), changes_.end(), day,
                                [](const Change& c, std::int64_t d) { return c.day < d; });
      };
      return begin(segment.to) - begin(segment.from);
    };
    const Segment* main = &segments_.front();
    for (const Segment& segment : segments_) {
      if (changes_in(segment) > changes_in(*main)) main = &segment;
    }
    const Tables& tables = Built(*main);
    from_ = main->from;
    run_to_ = main->to;
    workdays_before_ = tables.workdays_before.data();
    workday_offsets_ = tables.workday_offsets.data();
    workday_count_ = tables.workday_offsets.size();
  }
  // The statutory tables wait for the first count that needs them.
  if (calendar.law == HolidayLaw::kChina) {
    has_statutory_ = true;
    statutory_from_ = DayNumber({kStatutoryFirstYear, 1, 1});
    statutory_to_ = DayNumber({kStatutoryLastYear + 1, 1, 1});
    has_rest_ = !segments_.empty() && from_ >= statutory_from_ && run_to_ <= statutory_to_;
  }
}

const WorkSchedule::Tables& WorkSchedule::Built(const Segment& segment) const {
  return segment.tables.Get([&] {
    // A changed day is what its schedule says, any other day what the
    // ordinary week says.
    const auto days = static_cast<std::size_t>(segment.to - segment.from);
    Tables tables;
    tables.workdays_before.resize(days + 1);
    tables.workday_offsets.resize(days);
    std::int32_t* const before = tables.workdays_before.data();
    std::int32_t* const offsets = tables.workday_offsets.data();
    auto change = std::lower_bound(changes_.begin(), changes_.end(), segment.from,
                                   [](const Change& c, std::int64_t d) { return c.day < d; });
    std::int32_t counted = 0;
    int weekday = Weekday(segment.from);
    for (std::size_t d = 0; d < days; ++d) {
      bool workday = !weekend_.IsOff(weekday);
      if (change != changes_.end() && change->day == segment.from + static_cast<std::int64_t>(d)) {
        workday = !(change++)->off;
      }
      offsets[counted] = static_cast<std::int32_t>(d);
      counted += workday ? 1 : 0;
      before[d + 1] = counted;
      weekday = weekday == 6 ? 0 : weekday + 1;
    }
    tables.workday_offsets.resize(static_cast<std::size_t>(counted));
    return tables;
  });
}

std::size_t WorkSchedule::SegmentOf(std::int64_t day) const {
  const auto after = std::upper_bound(segments_.begin(), segments_.end(), day,
                                      [](std::int64_t d, const Segment& s) { return d < s.from; });
  if (after == segments_.begin() || day >= (after - 1)->to) return segments_.size();
  return static_cast<std::size_t>(after - 1 - segments_.begin());
}

const WorkSchedule::StatutoryTables& WorkSchedule::BuildStatutory() const {
  return statutory_.Get([&] {
    StatutoryTables tables;
    std::vector<bool> kept_off(static_cast<std::size_t>(statutory_to_ - statutory_from_));
    // A statutory day is kept off unless the calendar works it (a calendar
    // on top may); in a year it lacks, the law's day stands.
    for (const StatutoryDay& day : StatutoryDays()) {
      kept_off[static_cast<std::size_t>(day.day - statutory_from_)] = IsWorkday(day.day) != true;
    }
    // The days off before each day d, for d from statutory_from_ to
    // statutory_to_.
    tables.in_block.reserve(kept_off.size() + 1);
    std::int32_t counted = 0;
    for (std::size_t d = 0; d <= kept_off.size(); ++d) {
      if (d % 256 == 0) tables.block_before.push_back(counted);
      tables.in_block.push_back(static_cast<std::uint8_t>(counted - tables.block_before.back()));
      if (d < kept_off.size() && kept_off[d]) ++counted;
    }
    // The statutory and the rest days before each day of the main segment,
    // where both counts are known.
    if (has_rest_) {
      tables.statutory_before.reserve(static_cast<std::size_t>(run_to_ - from_ + 1));
      tables.rest_before.reserve(static_cast<std::size_t>(run_to_ - from_ + 1));
      for (std::int64_t day = from_; day <= run_to_; ++day) {
        const std::int64_t days = day - from_;
        const std::int64_t statutory =
            tables.Before(day - statutory_from_) - tables.Before(from_ - statutory_from_);
        tables.statutory_before.push_back(static_cast<std::int32_t>(statutory));
        tables.rest_before.push_back(
            static_cast<std::int32_t>(days - workdays_before_[days] - statutory));
      }
    }
    return tables;
  });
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
  const auto change = std::lower_bound(changes_.begin(), changes_.end(), day,
                                       [](const Change& c, std::int64_t d) { return c.day < d; });
  if (change != changes_.end() && change->day == day) return !change->off;
  return !weekend_.IsOff(Weekday(day));
}

bool WorkSchedule::Covered(std::int32_t year) const {
  return std::binary_search(years_.begin(), years_.end(), year);
}

CalendarAnswer WorkSchedule::WorkdaysInAnyYears(std::int64_t first, std::int64_t last) const {
  if (last <= first) return {0, {}};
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
  // Every year covered: the span lies in consecutive segments.
  std::int64_t workdays = 0;
  for (std::size_t i = SegmentOf(first); i < segments_.size() && segments_[i].from < last; ++i) {
    const Segment& segment = segments_[i];
    const Tables& tables = Built(segment);
    const auto at = [&](std::int64_t day) {
      return tables.workdays_before[static_cast<std::size_t>(
          std::clamp(day, segment.from, segment.to) - segment.from)];
    };
    workdays += at(last) - at(first);
  }
  return {workdays, {}};
}

CalendarAnswer WorkSchedule::AddWorkdays(std::int64_t from, std::int64_t n) const {
  if (n == 0) return {from, {}};
  if (std::int64_t day; FirstRunAddWorkdays(from, n, day)) return {day, {}};
  // As a walk would go: day by day from the day after (or before) `from`,
  // to the n-th working day, unless a day of a year the calendar lacks comes
  // first; a segment at a time, each answering at once whether the day lies
  // in it.
  const bool forward = n > 0;
  std::uint64_t left = forward ? static_cast<std::uint64_t>(n) : 0 - static_cast<std::uint64_t>(n);
  std::int64_t day = from + (forward ? 1 : -1);  // the next day the walk steps on
  for (std::size_t i = SegmentOf(day); i < segments_.size();) {
    const Segment& segment = segments_[i];
    const Tables& tables = Built(segment);
    const std::vector<std::int32_t>& before = tables.workdays_before;
    // The working days the walk meets in the segment: [day, to) forward,
    // [from, day] back.
    const std::size_t start = static_cast<std::size_t>(day - segment.from) + (forward ? 0 : 1);
    const auto counted = static_cast<std::uint64_t>(before[start]);
    const std::uint64_t met =
        forward ? static_cast<std::uint64_t>(before.back()) - counted : counted;
    if (left <= met) {
      const std::uint64_t ordinal = forward ? counted + left - 1 : counted - left;
      return {segment.from + tables.workday_offsets[static_cast<std::size_t>(ordinal)], {}};
    }
    left -= met;
    day = forward ? segment.to : segment.from - 1;
    const std::size_t next = forward ? i + 1 : i - 1;  // wraps past the first to size()
    if (next >= segments_.size() ||
        (forward ? segments_[next].from != day : segments_[next].to != segment.from)) {
      break;
    }
    i = next;
  }
  const std::int32_t lacking = DateOfDayNumber(day).year;
  return {std::nullopt, {{lacking, lacking}}};
}

}  // namespace kelvaro
