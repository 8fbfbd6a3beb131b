#include "call_site.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <utility>

#include "civil_date.h"
#include "day_span.h"
#include "gregorian.h"
#include "law_check.h"
#include "messages.h"
#include "normalize_date.h"
#include "statutory.h"
#include "weekend.h"

namespace kelvaro {

namespace {

// Returns: `date` as PostgreSQL writes it: 2027-02-06, or 0001-02-29 BC for
// Kelvaro's (and astronomers') year 0.
std::string PgDateText(const CivilDate& date) {
  const auto digits = [](std::int32_t value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
  };
  const bool bc = date.year <= 0;
  return digits(bc ? 1 - date.year : date.year, 4) + "-" + digits(date.month, 2) + "-" +
         digits(date.day, 2) + (bc ? " BC" : "");
}

}  // namespace

template <typename Answer>
auto CallSite::Guarded(Answer answer) noexcept -> decltype(answer()) {
  using Result = decltype(answer());
  try {
    const InterruptibleBy interruptible(check_);
    return answer();
  } catch (const Interrupted&) {
    error_ = {kQueryCanceled, "canceling statement", {}, {}};
  } catch (const std::bad_alloc&) {
    error_ = {kOutOfMemory, "out of memory", {}, {}};
  } catch (const std::exception& e) {
    error_ = {kInternal, e.what(), {}, {}};
  }
  if constexpr (std::is_same_v<Result, bool>) {
    return false;
  } else {
    return Result{.ok = false};
  }
}

bool CallSite::Fail(std::string_view sqlstate, std::string message, std::string detail,
                    std::string hint) {
  error_ = {sqlstate, std::move(message), std::move(detail), std::move(hint)};
  return false;
}

bool CallSite::DayOfAnyDate(PgDate date, std::string_view what, std::int64_t& day) {
  if (date == INT_MIN || date == INT_MAX) {
    return Fail(
        kDateOutOfRange,
        std::string(what) + " is " + (date == INT_MAX ? "infinity" : "-infinity") +
            ", which Kelvaro does not count",
        "Kelvaro counts dates in the years " + std::string(kToolYearRange) + " (1000 BC to 9999).");
  }
  const std::int64_t gregorian = date + kPgEpoch;
  const CivilDate civil = GregorianDateOf(gregorian);
  if (!InToolYears(civil.year)) {
    return Fail(
        kDateOutOfRange,
        std::string(what) + " " + PgDateText(civil) + " lies " + std::string(kOutsideToolYears),
        "Kelvaro numbers the years as astronomers do: 1 BC is year 0, 1000 BC year -999.");
  }
  // Dates map by their year, month and day, so that a date keeps its label.
  day = DayNumberOfGregorian(gregorian);
  if (day == kNoDay) {
    return Fail(kDateOutOfRange,
                std::string(what) + " " + PgDateText(civil) + " is not a day of Kelvaro's calendar",
                "Kelvaro's calendar makes years divisible by 3200 common years, year 0 (1 BC) "
                "among them.");
  }
  return true;
}

bool CallSite::UnknownOf(std::string_view text, Lacking& unknown) {
  const std::optional<Lacking> parsed = ParseLacking(text);
  if (!parsed) {
    return Fail(kInvalidParameter, "invalid unknown \"" + std::string(text) + "\"",
                "unknown takes " + std::string(kLackingChoices) +
                    ": what a span into years the calendar lacks gives.");
  }
  unknown = *parsed;
  return true;
}

bool CallSite::Stale(const TableKey& key, std::optional<std::string_view> names) noexcept {
  const bool same_key = calendars_ && key == key_;
  if (same_key && names && *names == checked_) return false;  // most rows ask again
  try {
    // With the same key, the calendars read before are read again with the
    // new ones; a new key starts afresh.
    std::vector<std::string> wanted;
    if (same_key && read_) wanted = *read_;
    if (names) {
      for (std::string& name : StackedNames(*names)) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) {
          wanted.push_back(std::move(name));
        }
      }
    }
    if (same_key && (!read_ || (names && wanted.size() == read_->size()))) {
      if (names) checked_ = *names;
      return false;
    }
    wanted_.reset();
    if (names) wanted_ = std::move(wanted);
    return true;
  } catch (const std::exception&) {
    wanted_.reset();  // out of memory: read every calendar, as before
    return true;
  }
}

bool CallSite::Load(std::span<const CalendarTableRow> rows, const TableKey& key) noexcept {
  return Guarded([&] {
    std::map<std::string, std::vector<CalendarRow>, std::less<>> by_calendar;
    std::size_t step = 0;
    for (const CalendarTableRow& row : rows) {
      PollInterrupt(++step);
      const std::int64_t gregorian = row.day + kPgEpoch;
      const CivilDate civil = GregorianDateOf(gregorian);
      if (DayNumberOfGregorian(gregorian) == kNoDay) {
        return Fail(kInvalidParameter,
                    std::string(kTableSource) + ": " + PgDateText(civil) + " of calendar " +
                        std::string(row.calendar) + " is not a day of Kelvaro's calendar",
                    "Kelvaro's calendar makes years divisible by 3200 common years, year 0 "
                    "(1 BC) among them.",
                    "Delete the row.");
      }
      by_calendar[std::string(row.calendar)].push_back({civil, row.off, std::string(row.name)});
    }
    std::vector<CalendarFile> files;
    for (const auto& [name, days] : by_calendar) {
      files.push_back({std::string(kTableSource), name, CalendarYearsOf(days, kTableSource)});
    }
    CalendarSet calendars;
    // One calendar's rows are one file: no two can give a year differently.
    calendars.Add(std::move(files));
    calendars_ = std::move(calendars);
    key_ = key;
    read_ = wanted_;
    checked_.clear();
    schedules_.clear();
    last_ = nullptr;
    fixed_.reset();
    return true;
  });
}

const WorkSchedule* CallSite::Schedule(std::optional<std::string_view> calendar,
                                       std::string_view weekend) {
  if (last_ != nullptr && last_has_calendar_ == calendar.has_value() &&
      (!calendar || *calendar == last_calendar_) && weekend == last_weekend_) {
    return last_;
  }
  const std::optional<Weekend> parsed = Weekend::Parse(weekend);
  if (!parsed) {
    Fail(kInvalidParameter, "invalid weekend \"" + std::string(weekend) + "\"",
         "A weekend is a comma list of mon, tue, wed, thu, fri, sat and sun, not all seven, "
         "or none.");
    return nullptr;
  }
  std::pair<std::string, std::string> key{calendar ? LowerCase(*calendar) : "", parsed->Text()};
  auto found = schedules_.find(key);
  if (found == schedules_.end()) {
    // A few kept for the call site: a query whose rows name many calendars
    // or weekends builds each again rather than holding every one.
    constexpr std::size_t kKept = 8;
    if (schedules_.size() >= kKept) {
      schedules_.clear();
      last_ = nullptr;
      fixed_.reset();
    }
    if (!calendar) {
      found = schedules_.try_emplace(std::move(key), *parsed).first;
    } else {
      const std::optional<WorkCalendar> named = calendars_->Find(*calendar);
      if (!named) {
        Fail(kInvalidParameter, calendars_->StackProblem(*calendar), {},
             "kelvaro.calendars() lists the calendars; a new one's days go into "
             "kelvaro.calendar_day.");
        return nullptr;
      }
      found = schedules_.try_emplace(std::move(key), *named, *parsed).first;
    }
  }
  last_ = &found->second;
  last_has_calendar_ = calendar.has_value();
  last_calendar_ = calendar.value_or("");
  last_weekend_ = weekend;
  return last_;
}

template <typename Years>
Counted CallSite::Refused(const Outcome& outcome, const Rules& rules, Years years) {
  switch (ErrorReason(outcome, rules.unknown)) {
    case Reason::kStatutoryUnknown:
      Fail(kDateOutOfRange, std::string(kStatutoryUnknownText));
      break;
    case Reason::kOutOfRange:
      Fail(kDateOutOfRange, "the result would lie " + std::string(kOutsideToolYears));
      break;
    case Reason::kYearsLacking:
    case Reason::kNone:
      Fail(kYearsLacking, NoScheduleText(rules.schedule->CalendarName(), years()), {},
           "Add the years' days to kelvaro.calendar_day (kelvaro.load_calendar takes "
           "holiday-cn's yearly JSON), or count such spans by the weekend with unknown => "
           "'weekend'.");
      break;
  }
  return {.ok = false};
}

Counted CallSite::Days(PgDate start, PgDate end, bool both_ends) noexcept {
  return Guarded([&]() -> Counted {
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!DayOf(start, "start", first) || !DayOf(end, "end", last)) return {.ok = false};
    return Counted{.value = SignedCountedDays(first, last, both_ends)};
  });
}

bool CallSite::Ymd(PgDate start, PgDate end, bool both_ends, YearsMonthsDays& ymd) noexcept {
  return Guarded([&] {
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!DayOf(start, "start", first) || !DayOf(end, "end", last)) return false;
    const std::optional<YearsMonthsDays> between = YmdBetween(first, last, both_ends);
    if (!between) {
      return Fail(kInvalidParameter, "the end lies before the start", {},
                  "Years, months and days count forward: give the earlier date first.");
    }
    ymd = *between;
    return true;
  });
}

bool CallSite::Read(const RuleArguments& given, Rules& rules) noexcept {
  return Guarded([&] {
    rules.by_calendar = given.calendar.has_value();
    rules.schedule = Schedule(given.calendar, given.weekend);
    return rules.schedule != nullptr && UnknownOf(given.unknown, rules.unknown);
  });
}

Counted CallSite::Count(PgDate start, PgDate end, bool both_ends, SpanCount count,
                        const Rules& rules) noexcept {
  return Guarded([&]() -> Counted {
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!DayOf(start, "start", first) || !DayOf(end, "end", last)) return {.ok = false};
    const SpanEitherWay pair(first, last, *rules.schedule, both_ends);
    const Outcome outcome = pair.span.Count(count);
    switch (Give(outcome, rules.unknown)) {
      case Given::kValue:
        return {.value = pair.Signed(outcome.value)};
      case Given::kNull:
        return {.null = true};
      case Given::kError:
        break;
    }
    return Refused(outcome, rules, [&] { return pair.span.UnknownYears(); });
  });
}

Counted CallSite::MoveDate(PgDate start, std::int64_t n, Move move, const Rules& rules) noexcept {
  return Guarded([&]() -> Counted {
    std::int64_t from = 0;
    if (!DayOf(start, "start", from)) return {.ok = false};
    const Outcome outcome = kelvaro::MoveDate(from, n, move, *rules.schedule);
    switch (Give(outcome, rules.unknown)) {
      case Given::kValue:
        return {.value = GregorianDayOfDayNumber(outcome.value) - kPgEpoch};
      case Given::kNull:
        return {.null = true};
      case Given::kError:
        break;
    }
    return Refused(outcome, rules, [&] {
      return std::vector<YearRun>{{outcome.year, outcome.year}};
    });
  });
}

Counted CallSite::Deadline(PgDate start, std::int64_t n, std::string_view unit,
                           const Rules& rules) noexcept {
  std::optional<Move> move;
  const bool read = Guarded([&] {
    move = PeriodUnit(unit);
    if (!move) {
      return Fail(kInvalidParameter, "invalid unit \"" + std::string(unit) + "\"",
                  "unit takes d (days), m (months) or y (years).");
    }
    if (!PeriodAllowed(n)) {
      return Fail(kInvalidParameter,
                  std::string(kPeriodTooShortText) + ", not " + std::to_string(n));
    }
    return true;
  });
  if (!read) return {.ok = false};
  return MoveDate(start, n, *move, rules);
}

bool CallSite::Kind(PgDate day, const Rules& rules, std::optional<DayKind>& kind) noexcept {
  return Guarded([&] {
    std::int64_t number = 0;
    if (!DayOf(day, "day", number)) return false;
    kind = kelvaro::DayOf(number, *rules.schedule).kind;
    return true;
  });
}

bool CallSite::Lunar(PgDate day, std::optional<LunarDate>& lunar) noexcept {
  return Guarded([&] {
    std::int64_t number = 0;
    if (!DayOf(day, "day", number)) return false;
    lunar = LunarDateOf(number);
    text_ = lunar ? LunarText(*lunar) : "";
    return true;
  });
}

bool CallSite::SolarTerm(PgDate day, std::optional<int>& term) noexcept {
  return Guarded([&] {
    std::int64_t number = 0;
    if (!DayOf(day, "day", number)) return false;
    term = SolarTermOn(number);
    return true;
  });
}

bool CallSite::List() noexcept {
  return Guarded([&] {
    listing_.clear();
    for (const WorkCalendar& calendar : calendars_->All()) {
      for (const SourceRun& run : SourceRuns(calendar)) {
        listing_.push_back(
            {calendar.name, YearRunsText({run.years}), std::string(run.SourceText())});
      }
    }
    return true;
  });
}

bool CallSite::ReadYear(std::string_view json, std::string_view calendar) noexcept {
  return Guarded([&] {
    LoadedYear& loaded = loaded_;
    // The table's rule for names, which case does not change here either.
    loaded.calendar = LowerCase(calendar);
    if (loaded.calendar.empty() ||
        loaded.calendar.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos) {
      return Fail(kInvalidParameter, "invalid calendar name \"" + std::string(calendar) + "\"",
                  "A calendar's name is ASCII letters, digits and _.");
    }
    CalendarFileResult read;
    if (json.size() > kMaxCalendarFileBytes) {
      read.problem = FileProblem::In("kelvaro.load_calendar", FileProblem::Kind::kTooLarge);
    } else {
      read = ReadHolidayCnJson("kelvaro.load_calendar", json);
    }
    if (!read.problem && read.file.years.front().days.empty()) {
      // The table knows a year by its rows: a year of none would be lost.
      read.problem = FileProblem::In("kelvaro.load_calendar", FileProblem::Kind::kNoDays);
    }
    if (read.problem) {
      return Fail(kInvalidParameter, read.problem->English(), {},
                  "kelvaro.load_calendar takes a year of holiday-cn's JSON as published: "
                  "{\"year\": 2028, \"days\": [{\"name\": ..., \"date\": \"2028-01-01\", "
                  "\"isOffDay\": true}, ...]}.");
    }
    read.file.path = "kelvaro.load_calendar";
    read.file.calendar = loaded.calendar;
    loaded.findings.clear();
    for (const LawFinding& finding : CheckAgainstLaw(read.file)) {
      loaded.findings.push_back(finding.English());
    }
    const CalendarYear& year = read.file.years.front();
    const auto pg_date = [](std::int64_t day) {
      return static_cast<PgDate>(GregorianDayOfDayNumber(day) - kPgEpoch);
    };
    loaded.year = year.year;
    // The year's rows, and those of its New Year holiday in the December before.
    loaded.first = pg_date(DayNumber({year.year - 1, 12, 25}));
    loaded.last = pg_date(DayNumber({year.year, 12, 31}));
    loaded.days.clear();
    for (const ChangedDay& day : year.days) {
      loaded.days.push_back({pg_date(day.day), day.off, day.name});
    }
    return true;
  });
}

}  // namespace kelvaro
