#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar_set.h"
#include "date_move.h"
#include "day_kind.h"
#include "day_span.h"
#include "gregorian.h"
#include "interrupt.h"
#include "lunar.h"
#include "outcome.h"
#include "work_schedule.h"
#include "years_months_days.h"

namespace kelvaro {

// The SQL functions' answers, in plain C++ over calc/: what one call site
// of a query (one FmgrInfo) keeps between its rows, and every answer as a
// value or an SqlError. Nothing here calls PostgreSQL: the glue
// (functions.cc) reads the arguments and the calendar table, asks, and
// reports an error only once every C++ object of the call is gone, since
// PostgreSQL's errors leave a function by longjmp.

// PostgreSQL's date: days from 2000-01-01 in the proleptic Gregorian
// calendar (gregorian.h), INT32_MIN and INT32_MAX being -infinity and
// infinity.
using PgDate = std::int32_t;

// PostgreSQL's day 0, 2000-01-01, as a Gregorian day (gregorian.h).
inline constexpr std::int64_t kPgEpoch = GregorianDayOf(2000, 1, 1);

// What a call found wrong, as ereport words it: a SQLSTATE (five
// characters) and English texts.
struct SqlError {
  std::string_view sqlstate;
  std::string message;
  std::string detail;
  std::string hint;
};

// The SQLSTATEs these functions raise.
inline constexpr std::string_view kDateOutOfRange = "22008";    // datetime_field_overflow
inline constexpr std::string_view kInvalidParameter = "22023";  // invalid_parameter_value
inline constexpr std::string_view kYearsLacking = "55000";      // object_not_in_prerequisite_state
inline constexpr std::string_view kOutOfMemory = "53200";
inline constexpr std::string_view kQueryCanceled = "57014";
inline constexpr std::string_view kInternal = "XX000";

// A count's answer: a number, or SQL's NULL (unknown => 'null'); or no
// answer, the call site's Error() saying why.
struct Counted {
  bool ok = true;
  bool null = false;
  std::int64_t value = 0;
};

// The rules a count or a date moved is asked with, as the SQL function's
// arguments give them.
struct RuleArguments {
  std::optional<std::string_view> calendar;  // nothing: the weekend alone
  std::string_view weekend;                  // "sat,sun"
  std::string_view unknown = "raise";        // ParseLacking's
};

// Rules read: the schedule to count by and what a span into years it lacks
// gives. Valid while the call site's calendars are (Load).
struct Rules {
  const WorkSchedule* schedule = nullptr;
  Lacking unknown = Lacking::kRaise;
  bool by_calendar = false;  // a calendar named, read from the table
};

// A row of kelvaro.calendar_day, as read.
struct CalendarTableRow {
  std::string_view calendar;
  PgDate day = 0;
  bool off = false;
  std::string_view name;
};

// What a statement sees of the calendar table: the same key, the same rows.
// The transaction (its local id) and its snapshot: a new statement after a
// change, in this session or a committed other, sees another key.
struct TableKey {
  std::uint32_t transaction = 0;
  std::uint32_t xmin = 0;
  std::uint32_t xmax = 0;
  std::uint32_t in_progress = 0;
  std::uint32_t command = 0;
  friend bool operator==(const TableKey&, const TableKey&) = default;
};

// The name the calendar table's years give as their source.
inline constexpr std::string_view kTableSource = "kelvaro.calendar_day";

class CallSite {
 public:
  // A call site whose long loops (a calendar's rows read, a schedule
  // built) ask `check` whether the query is to stop (interrupt.h); then the
  // call answers false or no answer with kQueryCanceled, for the glue to
  // stop the query PostgreSQL's way.
  explicit CallSite(InterruptCheck check = nullptr) noexcept : check_(check) {}

  // Why the last call that answered false, or no answer, answered so.
  const SqlError& Error() const { return error_; }

  // Whether the calendars were read with a key other than `key` (or never).
  bool Stale(const TableKey& key) const { return !calendars_ || key != key_; }
  // Whether, besides, the rows of a calendar that `names` stacks were not
  // read (nothing: of every calendar, as kelvaro.calendars() lists them).
  bool Stale(const TableKey& key, std::optional<std::string_view> names) noexcept;
  // The calendars whose rows the next Load takes, as the last Stale found
  // them: those its names stack and, with the same key, those read before,
  // so that a query naming several reads each once; nullptr for all.
  const std::vector<std::string>* Wanted() const { return wanted_ ? &*wanted_ : nullptr; }
  // Takes the calendar table's rows of the Wanted() calendars as their years
  // on top of the built-in ones, as seen with `key`. Returns: false for a
  // row Kelvaro's calendar cannot hold (Error() names it).
  bool Load(std::span<const CalendarTableRow> rows, const TableKey& key) noexcept;

  // The days from start to end; an end before the start counts back, as
  // end - start does.
  Counted Days(PgDate start, PgDate end, bool both_ends) noexcept;
  // Whole years, months and days from start to end (--ymd); an end before
  // the start is an error.
  bool Ymd(PgDate start, PgDate end, bool both_ends, YearsMonthsDays& ymd) noexcept;
  // Reads `given` into `rules`. Returns: false for a weekend, a calendar or
  // an unknown it cannot read (Error() says why).
  // Requires: Load, when given.calendar is set.
  bool Read(const RuleArguments& given, Rules& rules) noexcept;
  // Rules that hold for every row of the call site (its arguments are
  // constants): kept until the calendars are loaded again.
  const Rules* Fixed() const { return fixed_ ? &*fixed_ : nullptr; }
  void Fix(const Rules& rules) { fixed_ = rules; }

  // The count asked of the span from start to end (DaySpan::Count),
  // `both_ends` counting the end too, counted back as Days does. An answer
  // the calendar cannot give is an error, the weekend's count or NULL, as
  // the rules say (Give).
  Counted Count(PgDate start, PgDate end, bool both_ends, SpanCount count,
                const Rules& rules) noexcept;
  // The date start moved by `n` as `move` says (MoveDate), as Count
  // answers.
  Counted MoveDate(PgDate start, std::int64_t n, Move move, const Rules& rules) noexcept;
  // The last day of a legal period of `n` units ("d", "m" or "y") from
  // start, by rules of kDeadlineCalendar, as MoveDate answers; an error for
  // another unit or an n under 1.
  Counted Deadline(PgDate start, std::int64_t n, std::string_view unit,
                   const Rules& rules) noexcept;
  // The day's kind by the rules' calendar; null where it lacks the year.
  bool Kind(PgDate day, const Rules& rules, std::optional<DayKind>& kind) noexcept;
  // The day's lunar date, its text in Text(); nothing outside 1901-2100.
  bool Lunar(PgDate day, std::optional<LunarDate>& lunar) noexcept;
  // The solar term on the day, nothing on a day none falls on.
  bool SolarTerm(PgDate day, std::optional<int>& term) noexcept;
  const std::string& Text() const { return text_; }

  // A row of calendars(): a calendar, a run of its years, their source.
  struct ListingRow {
    std::string name;
    std::string years;
    std::string source;
  };
  // Lists every calendar in Listing(), a row for each run of years from
  // one source, as --list-calendars does. Requires: Load.
  bool List() noexcept;
  const std::vector<ListingRow>& Listing() const { return listing_; }

  // A year of holiday-cn's JSON read for the calendar table: the rows that
  // replace the calendar's rows from `first` to `last`.
  struct LoadedYear {
    std::string calendar;
    std::int32_t year = 0;
    PgDate first = 0;
    PgDate last = 0;
    struct Day {
      PgDate day = 0;
      bool off = false;
      std::string name;
    };
    std::vector<Day> days;
    // Where the year goes against China's law (CheckAgainstLaw): it still
    // loads, and the glue says each as a NOTICE.
    std::vector<std::string> findings;
  };
  // Reads `json` (holiday-cn's yearly file) as calendar `calendar`'s year,
  // into Loaded(). Returns: false for a file or a name that cannot be used
  // (Error() says why, as kelvaro-count says it of a file).
  bool ReadYear(std::string_view json, std::string_view calendar) noexcept;
  const LoadedYear& Loaded() const { return loaded_; }

 private:
  // Each returns false, with error_ set, where its input is refused.
  bool Fail(std::string_view sqlstate, std::string message, std::string detail = {},
            std::string hint = {});
  // The day number of `date`, `what` naming it in the error. Inline where
  // the two calendars agree, as most dates do.
  bool DayOf(PgDate date, std::string_view what, std::int64_t& day) {
    const std::int64_t gregorian = std::int64_t{date} + kPgEpoch;
    if (gregorian >= kSameFrom && gregorian < kSameTo) [[likely]] {
      day = gregorian + kToDayNumber;
      return true;
    }
    return DayOfAnyDate(date, what, day);
  }
  bool DayOfAnyDate(PgDate date, std::string_view what, std::int64_t& day);
  bool UnknownOf(std::string_view text, Lacking& unknown);
  // The schedule of `calendar` (the weekend alone for nothing) by `weekend`,
  // built once for each pair a call site meets.
  const WorkSchedule* Schedule(std::optional<std::string_view> calendar, std::string_view weekend);
  // The error of an outcome Give refused: `years`, those the calendar
  // lacks, asked only then.
  template <typename Years>
  Counted Refused(const Outcome& outcome, const Rules& rules, Years years);
  // Runs `answer`, turning an exception into error_.
  template <typename Answer>
  auto Guarded(Answer answer) noexcept -> decltype(answer());

  InterruptCheck check_;
  SqlError error_;
  // What outlives a call's C++ work, for the glue to hand PostgreSQL.
  std::string text_;
  std::vector<ListingRow> listing_;
  LoadedYear loaded_;
  std::optional<CalendarSet> calendars_;
  TableKey key_;
  // The calendars whose rows calendars_ holds (nothing: all), those the next
  // Load takes, and the names last found read.
  std::optional<std::vector<std::string>> read_;
  std::optional<std::vector<std::string>> wanted_;
  std::string checked_;
  std::optional<Rules> fixed_;
  // The schedules met, by calendar ("" for none) and weekend; and the last
  // one asked for, which most rows ask again.
  std::map<std::pair<std::string, std::string>, WorkSchedule> schedules_;
  const WorkSchedule* last_ = nullptr;
  bool last_has_calendar_ = false;
  std::string last_calendar_;
  std::string last_weekend_;
};

}  // namespace kelvaro
