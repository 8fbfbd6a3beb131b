#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "built_once.h"
#include "weekend.h"
#include "work_calendar.h"

namespace kelvaro {

// Years as runs: 2005-2006 is {2005, 2006}, 2027 alone {2027, 2027}.
struct YearRun {
  std::int32_t first = 0;
  std::int32_t last = 0;
  friend bool operator==(const YearRun&, const YearRun&) = default;
};

// Returns: `years` (rising) as runs of consecutive years.
std::vector<YearRun> YearRuns(const std::vector<std::int32_t>& years);

// Returns: `years` as the tool names them: runs as 2005–2006年, single years
// as 2027年, joined with 、.
std::string YearsText(const std::vector<YearRun>& years);

// Returns: `years` for messages in English: "2007-2027, 2100".
std::string YearRunsText(const std::vector<YearRun>& years);

// Returns: what kelvaro-count and Python say of years a calendar lacks:
// "calendar cn has no schedule for 2028-2030, 2100".
std::string NoScheduleText(std::string_view calendar, const std::vector<YearRun>& years);

// A run of a calendar's years that came from one source.
struct SourceRun {
  YearRun years;
  std::string source;  // CalendarYear::source: empty for built in
  // Returns: the source as listings name it: the file, or "built in".
  std::string_view SourceText() const {
    return source.empty() ? std::string_view("built in") : source;
  }
};

// Returns: `calendar`'s years as runs of consecutive years from one source,
// rising, as --list-calendars lists them.
std::vector<SourceRun> SourceRuns(const WorkCalendar& calendar);

// A count or a date by a calendar, which knows only the years it covers.
struct CalendarAnswer {
  std::optional<std::int64_t> value;   // set exactly when every year needed is covered
  std::vector<YearRun> unknown_years;  // rising; one run for the first a walk met
};

// Where the schedules of some years came from.
struct ScheduleSources {
  bool built_in = false;           // a year is the tool's own (China's State Council's)
  std::vector<std::string> files;  // each file that gave a year, once, in the years' order
};

// Working days by an ordinary week and, optionally, a calendar's changed
// days, ready to count. A count is a few table lookups; the tables are
// built for the years a question reaches, a segment (a run of consecutive
// covered years, at most kSegmentYears long) at a time, on first use:
// a calendar's many or far-apart years cost nothing until asked. So are
// the statutory and rest days' tables, on the first count of either. Safe
// to ask from several threads at once.
class WorkSchedule {
 public:
  // The most years one segment's tables span (146,097 days).
  static constexpr std::int32_t kSegmentYears = 400;

  // The weekend alone.
  explicit WorkSchedule(Weekend weekend = {});
  // The weekend, and `calendar`'s changes over the years it covers.
  WorkSchedule(const WorkCalendar& calendar, Weekend weekend);

  const Weekend& GetWeekend() const { return weekend_; }
  // Whether a calendar was given; and its name (empty for the weekend alone).
  bool HasCalendar() const { return has_calendar_; }
  const std::string& CalendarName() const { return name_; }

  // Returns: the name the calendar gives day number `day` (the holiday a day
  // off or a make-up day belongs to), or empty.
  std::string_view HolidayName(std::int64_t day) const;

  // Whether the calendar keeps China's statutory days (WorkCalendar::law).
  bool HasStatutory() const { return has_statutory_; }

  // Returns: whether the day numbers [first, last) lie in the years China's
  // statutory days are known (statutory.h) and the calendar keeps them
  // (WorkCalendar::law); then `count` holds those among them that the
  // calendar does not make working days. Four small lookups.
  bool StatutoryDaysIn(std::int64_t first, std::int64_t last, std::int64_t& count) const {
    if (!has_statutory_ || first < statutory_from_ || last > statutory_to_ || last < first) {
      return false;
    }
    const StatutoryTables& tables = Statutory();
    count = tables.Before(last - statutory_from_) - tables.Before(first - statutory_from_);
    return true;
  }

  // Returns: whether the span [first, last) lies within the main segment
  // and the years statutory days are known; then `rest` holds its rest days
  // (the days off that are not statutory). Two lookups, inline, as
  // FirstRunWorkdaysIn.
  bool FirstRunRestDaysIn(std::int64_t first, std::int64_t last, std::int64_t& rest) const {
    if (!has_rest_ || first < from_ || last > run_to_ || last < first) return false;
    const std::vector<std::int32_t>& before = Statutory().rest_before;
    rest = before[static_cast<std::size_t>(last - from_)] -
           before[static_cast<std::size_t>(first - from_)];
    return true;
  }

  // A count's table over the main segment, for loops over many spans: the
  // count of [first, last), for from <= first <= last <= to, is
  // before[last - from] - before[first - from]. No table: `before` null.
  struct PrefixTable {
    std::int64_t from = 0;
    std::int64_t to = 0;
    const std::int32_t* before = nullptr;
  };
  // Returns: the main segment's table of working days, as
  // FirstRunWorkdaysIn reads it.
  PrefixTable FirstRunWorkdaysTable() const { return {from_, run_to_, workdays_before_}; }
  // Returns: its tables of statutory days and of rest days, as
  // StatutoryDaysIn and FirstRunRestDaysIn count them; none unless both are
  // known there.
  PrefixTable FirstRunStatutoryTable() const {
    return has_rest_ ? PrefixTable{from_, run_to_, Statutory().statutory_before.data()}
                     : PrefixTable{};
  }
  PrefixTable FirstRunRestTable() const {
    return has_rest_ ? PrefixTable{from_, run_to_, Statutory().rest_before.data()} : PrefixTable{};
  }

  // Returns: whether day number `day` is a working day by the calendar (by
  // the weekend alone without one), or nothing when the calendar does not
  // cover its year. Builds no table.
  std::optional<bool> IsWorkday(std::int64_t day) const;

  // Returns: where the schedules of the years first_year to last_year that
  // the calendar covers came from, those of calendars stacked on top too.
  ScheduleSources SourcesOf(std::int32_t first_year, std::int32_t last_year) const;

  // Returns: the working days in the day numbers [first, last) by the
  // calendar (0 when last <= first); or, when the span reaches (counts a day
  // of) years the calendar does not cover, those years.
  // Requires: a calendar.
  CalendarAnswer WorkdaysIn(std::int64_t first, std::int64_t last) const {
    if (std::int64_t n; FirstRunWorkdaysIn(first, last, n)) return {n, {}};
    return WorkdaysInAnyYears(first, last);
  }

  // Returns: whether the span [first, last) lies within the main segment
  // (the one with the most changed days, built first), as most spans do;
  // then `workdays` holds its working days. Two lookups, inline, so that a
  // batch keeps the answer in registers.
  bool FirstRunWorkdaysIn(std::int64_t first, std::int64_t last, std::int64_t& workdays) const {
    if (first < from_ || last > run_to_ || last <= first) return false;
    workdays = workdays_before_[last - from_] - workdays_before_[first - from_];
    return true;
  }

  // Returns: whether the day `n` working days after `from` (before, for a
  // negative n), and every day a walk to it passes, lie in the main
  // segment, as most deadlines do; then `day` holds it. One lookup, inline.
  bool FirstRunAddWorkdays(std::int64_t from, std::int64_t n, std::int64_t& day) const {
    // Written with | and arithmetic on the direction, not branches: the
    // signs of an array's counts are as random as its dates.
    const std::int64_t forward = n > 0 ? 1 : 0;
    if ((n == 0) | (from < from_) | (from >= run_to_) | ((forward == 0) & (from == from_)))
      return false;
    // The working days before the first day the walk steps on, and the
    // ordinal of the one asked for.
    const std::int64_t counted = workdays_before_[from - from_ + forward];
    const auto ordinal = static_cast<std::uint64_t>(counted + n - forward);
    if (ordinal >= workday_count_) return false;
    day = from_ + workday_offsets_[ordinal];
    return day < run_to_;
  }

  // Returns: the day `n` working days after `from` (before, for a negative
  // n), counted as Weekend::AddWorkdays counts; or the first year a walk
  // from `from` day by day would reach that the calendar does not cover.
  // Constant time in the main segment, else in the segments walked.
  // Requires: a calendar.
  CalendarAnswer AddWorkdays(std::int64_t from, std::int64_t n) const;

 private:
  // A segment's tables: the working days before each day,
  // workdays_before[d - from] counting [from, d) for d in [from, to]; and
  // the working days in order, working day k (from 0) being from +
  // workday_offsets[k].
  struct Tables {
    std::vector<std::int32_t> workdays_before;
    std::vector<std::int32_t> workday_offsets;
  };
  // A run of consecutive covered years, [from, to) in days, and its tables
  // once built.
  struct Segment {
    std::int64_t from = 0;
    std::int64_t to = 0;
    BuiltOnce<Tables> tables;
  };
  // For a calendar with China's statutory days, those it keeps off before
  // each day from statutory_from_, as workdays_before counts working days;
  // kept in two parts, so that the days a batch asks stay in the nearest
  // cache beside workdays_before_: the count before each block of 256 days,
  // and a byte a day, the count within its block (at most 13 a year). And
  // the statutory and the rest days before each day of the main segment,
  // [from_, run_to_], as workdays_before_ (when has_rest_).
  struct StatutoryTables {
    std::vector<std::int32_t> block_before;
    std::vector<std::uint8_t> in_block;
    std::vector<std::int32_t> statutory_before;
    std::vector<std::int32_t> rest_before;
    std::int64_t Before(std::int64_t offset) const {
      const auto at = static_cast<std::size_t>(offset);
      return block_before[at >> 8] + in_block[at];
    }
  };
  // A changed day as the latest source says it.
  struct Change {
    std::int64_t day;
    bool off;
  };

  // Returns: `segment`'s tables, built on the first call.
  const Tables& Built(const Segment& segment) const;
  // Returns: the statutory tables, built on the first call.
  const StatutoryTables& Statutory() const {
    if (const StatutoryTables* tables = statutory_.Peek()) [[likely]]
      return *tables;
    return BuildStatutory();
  }
  [[gnu::noinline]] const StatutoryTables& BuildStatutory() const;
  // The index of the segment holding day `day`, or segments_.size().
  std::size_t SegmentOf(std::int64_t day) const;
  bool Covered(std::int32_t year) const;
  CalendarAnswer WorkdaysInAnyYears(std::int64_t first, std::int64_t last) const;

  Weekend weekend_;
  bool has_calendar_ = false;
  std::string name_;
  std::vector<std::int32_t> years_;
  // The changed days, by day, each as its latest source says.
  std::vector<Change> changes_;
  // The names of the changed days that have one, by day.
  std::vector<std::pair<std::int64_t, std::string>> names_;
  // Each year's source (CalendarYear::source), the years on top too, by year.
  std::vector<std::pair<std::int32_t, std::string>> sources_;
  // The covered years as segments, rising. Each one's tables stay where they
  // are when the schedule moves, so that the main segment's below stay valid.
  std::vector<Segment> segments_;
  // The main segment's days [from_, run_to_) and its tables, built at once:
  // spans within it need no look at their years.
  std::int64_t from_ = 0;
  std::int64_t run_to_ = 0;
  const std::int32_t* workdays_before_ = nullptr;
  const std::int32_t* workday_offsets_ = nullptr;
  std::uint64_t workday_count_ = 0;
  // China's statutory days, when the calendar keeps them: the days
  // [statutory_from_, statutory_to_) they are known for; whether the rest
  // days of the main segment are known (it lies in those days); the tables.
  bool has_statutory_ = false;
  bool has_rest_ = false;
  std::int64_t statutory_from_ = 0;
  std::int64_t statutory_to_ = 0;
  BuiltOnce<StatutoryTables> statutory_;
};

}  // namespace kelvaro
