// Kelvaro's counts for numpy: one loop in C++ over the arrays of days the
// Python layer hands over (numpy's datetime64[D] as int64, days since
// 1970-01-01). Each element is a DaySpan, the value every face of the tool
// asks; this module only maps numpy's days to the tool's and raises.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calendar_folder.h"
#include "calendar_set.h"
#include "civil_date.h"
#include "date_move.h"
#include "day_kind.h"
#include "day_span.h"
#include "gregorian.h"
#include "interrupt.h"
#include "law_check.h"
#include "lunar.h"
#include "messages.h"
#include "normalize_date.h"
#include "outcome.h"
#include "statutory.h"
#include "utf8.h"
#include "weekend.h"
#include "work_calendar.h"
#include "work_schedule.h"

namespace py = pybind11;

namespace kelvaro {
namespace {

using Days = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

constexpr std::int64_t kNaT = std::numeric_limits<std::int64_t>::min();

// A calendar as Python holds it: its days, and its schedule for each
// weekend asked, built once and shared by every later call.
class Calendar {
 public:
  explicit Calendar(WorkCalendar calendar) : calendar_(std::move(calendar)) {}

  const WorkCalendar& Data() const { return calendar_; }

  std::shared_ptr<const WorkSchedule> Schedule(const Weekend& weekend) {
    // A few weekends kept: a schedule may span every year of its calendar,
    // and a caller's loop over weekends must not keep each. One in use
    // lives on with the calls that hold it.
    constexpr std::size_t kKept = 4;
    if (schedules_.size() >= kKept && !schedules_.contains(weekend.Text())) schedules_.clear();
    std::shared_ptr<const WorkSchedule>& schedule = schedules_[weekend.Text()];
    if (!schedule) schedule = std::make_shared<const WorkSchedule>(calendar_, weekend);
    return schedule;
  }

 private:
  WorkCalendar calendar_;
  std::map<std::string, std::shared_ptr<const WorkSchedule>> schedules_;  // by weekend
};

// What a count or a date moved needs: the schedule of a calendar (or of
// the weekend alone) by a weekend.
struct Rules {
  std::shared_ptr<const WorkSchedule> schedule;
};

// Returns: the policy for lacking years Python's `unknown` names.
Lacking LackingOf(const std::string& unknown) {
  const std::optional<Lacking> lacking = ParseLacking(unknown);
  if (!lacking) throw py::value_error("unknown must be " + std::string(kLackingChoices));
  return *lacking;
}

// Why a loop stopped, at its first element it could not answer.
struct Stop {
  enum class Why {
    kNone,
    kNaT,
    kNotADay,
    kOutOfRange,
    kResultOutOfRange,
    kEndBeforeStart,
    kUnknownYears,
    kStatutoryUnknown
  };
  Why why = Why::kNone;
  py::ssize_t at = 0;
  const char* what = "";  // the column: "start", "end" or "date"
  std::int64_t day = 0;   // numpy's day met
  std::vector<YearRun> years;

  // Raises the stop as Python's error, with the GIL held.
  void Raise(const std::string& calendar_name) const;
};

py::object UnknownYearError() { return py::module_::import("kelvaro").attr("UnknownYearError"); }

const UserCalendars& User();
std::vector<std::string> LeftOut();

void Stop::Raise(const std::string& calendar_name) const {
  const std::string position = std::to_string(at);
  switch (why) {
    case Why::kNone:
      return;
    case Why::kNaT:
      throw py::value_error(std::string(what) + " holds NaT at position " + position);
    case Why::kNotADay:
      throw py::value_error(std::string(what) + " at position " + position + " is " +
                            std::to_string(GregorianDateOf(day).year) +
                            "-02-29, not a day of Kelvaro's calendar (years divisible by 3200 "
                            "are common years)");
    case Why::kOutOfRange:
      throw py::value_error(std::string(what) + " at position " + position + " lies " +
                            std::string(kOutsideToolYears));
    case Why::kResultOutOfRange:
      throw py::value_error("the result at position " + position + " would lie " +
                            std::string(kOutsideToolYears));
    case Why::kEndBeforeStart:
      throw py::value_error("position " + position + ": the end lies before the start");
    case Why::kStatutoryUnknown:
      throw py::value_error("position " + position + ": " + std::string(kStatutoryUnknownText));
    case Why::kUnknownYears: {
      // The years as runs, and the folder's files left out, which may be
      // where they were meant to come from.
      std::string message = NoScheduleText(calendar_name, years) +
                            "; unknown='weekend' counts such spans by the weekend, "
                            "unknown='null' leaves them out";
      py::list runs;
      for (const YearRun& run : years) runs.append(py::make_tuple(run.first, run.last));
      const std::vector<std::string> left_out = LeftOut();
      for (const std::string& problem : left_out) message += "; left out: " + problem;
      const py::object error = UnknownYearError()(message, runs, left_out);
      PyErr_SetObject(UnknownYearError().ptr(), error.ptr());
      throw py::error_already_set();
    }
  }
}

// The years the tool takes (InToolYears), as numpy's days.
constexpr std::int64_t kFirstDay = GregorianDayOf(kFirstYear, 1, 1);
constexpr std::int64_t kEndDay = GregorianDayOf(kLastYear + 1, 1, 1);  // exclusive

// Returns: the tool's day number of numpy's day `d` of column `what`; or
// kNoDay, with why in `stop`, for NaT, a day outside the years the tool
// takes (-999 to 9999) and a date its calendar lacks.
inline std::int64_t ToDayNumber(std::int64_t d, const char* what, Stop& stop) {
  const bool in_years = d >= kFirstDay && d < kEndDay;
  const std::int64_t day = in_years ? DayNumberOfGregorian(d) : kNoDay;
  if (day == kNoDay) [[unlikely]] {
    stop.why = d == kNaT   ? Stop::Why::kNaT
               : !in_years ? Stop::Why::kOutOfRange
                           : Stop::Why::kNotADay;
    stop.what = what;
    stop.day = d;
  }
  return day;
}

// How far numpy's day `d` lies past 0000-03-01, wrapped round below it (in
// unsigned arithmetic, which any int64 day, NaT too, can take), so that one
// comparison tells whether it lies in the range where the two calendars
// differ by a constant, 0000-03-01 to 3200-02-28.
inline std::uint64_t PastSharedStart(std::int64_t d) {
  return static_cast<std::uint64_t>(d) - static_cast<std::uint64_t>(kSameFrom);
}
constexpr std::uint64_t kSharedDays = kSameTo - kSameFrom;

inline bool InSharedRange(std::int64_t d) { return PastSharedStart(d) < kSharedDays; }
// Both, by the farther of the two (a comparison fewer in the pairs' loop).
inline bool BothInSharedRange(std::int64_t d, std::int64_t e) {
  return std::max(PastSharedStart(d), PastSharedStart(e)) < kSharedDays;
}

void SameShape(const Days& a, const Days& b) {
  if (a.size() != b.size()) throw py::value_error("the arrays differ in length");
}

// Runs `pass(begin, end)` over [0, n) a block at a time with the GIL
// released, so that other threads (a Dask worker's) go on, and looks for
// signals between blocks, so that Ctrl-C stops a long call (raised at
// once). Returns: false as soon as `pass` does.
template <typename Pass>
bool InBlocks(py::ssize_t n, Pass pass) {
  constexpr py::ssize_t kBlock = 1 << 16;
  for (py::ssize_t begin = 0; begin < n; begin += kBlock) {
    bool going = false;
    {
      py::gil_scoped_release release;
      going = pass(begin, std::min(n, begin + kBlock));
    }
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    if (!going) return false;
  }
  return true;
}

// The loops over arrays. `answer` answers element i from day numbers, and
// returns false when it cannot (why, in `stop`); what stopped a loop is
// raised once the GIL is back. Most arrays lie in the shared range: a first
// pass answers them with no test that could end it (a pair outside the
// range is a branch the processor predicts, a date outside it gets a
// stand-in). An array with any other day, or an element the answer
// refused, then goes through a second pass that reads each day through its
// date and stops at the first element it cannot answer.

// For a pair of dates a element: answer(i, first, last).
template <typename Answer>
void ForEachPair(const Days& a, const Days& b, Stop& stop, const std::string& calendar_name,
                 Answer answer) {
  SameShape(a, b);
  const std::int64_t* const x = a.data();
  const std::int64_t* const y = b.data();
  const py::ssize_t n = a.size();
  bool all = true;
  InBlocks(n, [&](py::ssize_t begin, py::ssize_t end) {
    for (py::ssize_t i = begin; i < end; ++i) {
      // An element outside the range is left to the second pass.
      if (BothInSharedRange(x[i], y[i])) [[likely]] {
        all &= answer(i, x[i] + kToDayNumber, y[i] + kToDayNumber);
      } else {
        all = false;
      }
    }
    return true;
  });
  if (!all) {
    stop = {};
    InBlocks(n, [&](py::ssize_t begin, py::ssize_t end) {
      for (py::ssize_t i = begin; i < end; ++i) {
        const std::int64_t first = ToDayNumber(x[i], "start", stop);
        const std::int64_t last = first == kNoDay ? kNoDay : ToDayNumber(y[i], "end", stop);
        if (last == kNoDay || !answer(i, first, last)) {
          stop.at = i;
          return false;
        }
      }
      return true;
    });
  }
  stop.Raise(calendar_name);
}

// For a date and a number a element: answer(i, day, k).
template <typename Answer>
void ForEachDate(const Days& dates, const Days& counts, Stop& stop,
                 const std::string& calendar_name, Answer answer) {
  SameShape(dates, counts);
  const std::int64_t* const x = dates.data();
  const std::int64_t* const k = counts.data();
  const py::ssize_t n = dates.size();
  bool all = true;
  InBlocks(n, [&](py::ssize_t begin, py::ssize_t end) {
    for (py::ssize_t i = begin; i < end; ++i) {
      const bool shared = InSharedRange(x[i]);
      all &= shared & answer(i, (shared ? x[i] : 0) + kToDayNumber, shared ? k[i] : 0);
    }
    return true;
  });
  if (!all) {
    stop = {};
    InBlocks(n, [&](py::ssize_t begin, py::ssize_t end) {
      for (py::ssize_t i = begin; i < end; ++i) {
        const std::int64_t day = ToDayNumber(x[i], "date", stop);
        if (day == kNoDay || !answer(i, day, k[i])) {
          stop.at = i;
          return false;
        }
      }
      return true;
    });
  }
  stop.Raise(calendar_name);
}

// For a date a element: answer(i, day). The dates stand in for
// ForEachDate's counts, which these answers do not read.
template <typename Answer>
void ForEachDay(const Days& dates, Stop& stop, const std::string& calendar_name, Answer answer) {
  ForEachDate(dates, dates, stop, calendar_name,
              [&answer](py::ssize_t i, std::int64_t day, std::int64_t) { return answer(i, day); });
}

// Why a loop stops for an outcome Give refused.
Stop::Why WhyOf(Reason reason) {
  switch (reason) {
    case Reason::kStatutoryUnknown:
      return Stop::Why::kStatutoryUnknown;
    case Reason::kOutOfRange:
      return Stop::Why::kResultOutOfRange;
    case Reason::kYearsLacking:
    case Reason::kNone:
      break;
  }
  return Stop::Why::kUnknownYears;
}

// An answer's values, and where unknown='null' left one out: a mask, true
// where left out (none unless null was asked).
struct Answered {
  py::array_t<std::int64_t> values;
  std::optional<py::array_t<bool>> mask;
  Answered(py::ssize_t n, Lacking lacking) : values(n) {
    if (lacking == Lacking::kNull) mask.emplace(py::module_::import("numpy").attr("zeros")(n, "?"));
  }
  py::tuple Tuple() const {
    return py::make_tuple(values, mask ? py::object(*mask) : py::object(py::none()));
  }
};

// The rare case of a loop's answer: an outcome the calendar cannot give,
// as the policy says (Give): the weekend's value (`value`, signed as the
// face signs it), left out, or a stop. Returns: false for a stop.
template <typename Years>
[[gnu::noinline]] bool Unanswered(const Outcome& outcome, std::int64_t value, Lacking lacking,
                                  py::ssize_t i, std::int64_t* r, bool* mask, Stop& stop,
                                  Years years) {
  switch (Give(outcome, lacking)) {
    case Given::kValue:
      r[i] = value;
      return true;
    case Given::kNull:
      r[i] = 0;
      mask[i] = true;
      return true;
    case Given::kError:
      break;
  }
  stop.why = WhyOf(ErrorReason(outcome, lacking));
  if (stop.why == Stop::Why::kUnknownYears) stop.years = years();
  return false;
}

// Each pair's count from `table` (CountTable), signed as SpanEitherWay
// signs it, into `r`, for arrays whose every pair lies in the table: no
// branch a pair, so that the loop keeps pace with the memory. Returns:
// false, with `r` to be written again, as soon as a block holds a pair
// outside the table (NaT among them).
bool CountPairsInTable(const Days& a, const Days& b, bool both_ends,
                       const WorkSchedule::PrefixTable& table, std::int64_t* r) {
  SameShape(a, b);
  const std::int64_t* const x = a.data();
  const std::int64_t* const y = b.data();
  const std::int32_t* const before = table.before;
  // numpy's day d is offset d + shift in the table; unsigned, so that any
  // int64 (NaT too) wraps round rather than overflows.
  const auto shift = static_cast<std::uint64_t>(kToDayNumber - table.from);
  const auto size = static_cast<std::uint64_t>(table.to - table.from);
  const std::uint64_t end = both_ends ? 1 : 0;
  return InBlocks(a.size(), [&](py::ssize_t first, py::ssize_t last) {
    bool all = true;
    for (py::ssize_t i = first; i < last; ++i) {
      const bool back = y[i] < x[i];
      const std::uint64_t low = static_cast<std::uint64_t>(back ? y[i] : x[i]) + shift;
      const std::uint64_t high = static_cast<std::uint64_t>(back ? x[i] : y[i]) + shift + end;
      const bool in = (low <= size) & (high <= size);
      all &= in;
      const std::int64_t count = before[in ? high : 0] - before[in ? low : 0];
      r[i] = back ? -count : count;
    }
    return all;
  });
}

// Each pair's count (DaySpan::Count), signed: an end before the start
// counts back, as numpy's busday_count does. One loop for every count, made
// for each, so that it holds that count's work alone.
template <SpanCount kCount>
py::tuple CountPairs(const Days& a, const Days& b, const Rules& rules, bool both_ends,
                     const std::string& unknown) {
  const Lacking lacking = LackingOf(unknown);
  Answered answered(a.size(), lacking);
  std::int64_t* const r = answered.values.mutable_data();
  bool* const mask = answered.mask ? answered.mask->mutable_data() : nullptr;
  const WorkSchedule& schedule = *rules.schedule;
  // Most arrays lie in the calendar's main segment: its table answers them.
  if (const WorkSchedule::PrefixTable table = CountTable(kCount, schedule);
      table.before != nullptr && CountPairsInTable(a, b, both_ends, table, r)) {
    return answered.Tuple();
  }
  Stop stop;
  ForEachPair(a, b, stop, schedule.CalendarName(),
              [=, &schedule, &stop](py::ssize_t i, std::int64_t first, std::int64_t last) {
                if constexpr (kCount == SpanCount::kDays) {
                  r[i] = SignedCountedDays(first, last, both_ends);
                  return true;
                }
                const SpanEitherWay pair(first, last, schedule, both_ends);
                const Outcome outcome = pair.span.Count(kCount);
                if (outcome.Known()) [[likely]] {
                  r[i] = pair.Signed(outcome.value);
                  return true;
                }
                // The years asked again from the scalars only on the rare path,
                // so that the span stays in registers.
                return Unanswered(
                    outcome, pair.Signed(outcome.value), lacking, i, r, mask, stop,
                    [first, last, &schedule, both_ends] {
                      return SpanEitherWay(first, last, schedule, both_ends).span.UnknownYears();
                    });
              });
  return answered.Tuple();
}

// Each date's kind by the calendar: its DayKind's number, the index in
// DAY_KINDS, or -1 unknown (a year the calendar lacks). A few table lookups
// a date (KindOf).
py::array_t<std::int8_t> DayKinds(const Days& a, const Rules& rules) {
  py::array_t<std::int8_t> out(a.size());
  std::int8_t* const r = out.mutable_data();
  const WorkSchedule& schedule = *rules.schedule;
  Stop stop;
  ForEachDay(a, stop, schedule.CalendarName(), [r, &schedule](py::ssize_t i, std::int64_t day) {
    const std::optional<DayKind> kind = KindOf(day, schedule);
    r[i] = kind ? static_cast<std::int8_t>(*kind) : std::int8_t{-1};
    return true;
  });
  return out;
}

// Each date's lunar date as four columns (year, month, leap, day), 0 where
// the data does not reach, from the table of every day (LunarDayTable);
// with `text`, also each date's text as a code into a list of the texts
// met (each once), -1 where the data does not reach: (year, month, leap,
// day, codes, texts), else (year, month, leap, day).
py::tuple Lunar(const Days& a, bool text) {
  py::array_t<std::int32_t> years(a.size());
  py::array_t<std::int8_t> months(a.size());
  py::array_t<bool> leaps(a.size());
  py::array_t<std::int8_t> days(a.size());
  std::int32_t* const ry = years.mutable_data();
  std::int8_t* const rm = months.mutable_data();
  bool* const rl = leaps.mutable_data();
  std::int8_t* const rd = days.mutable_data();
  const LunarDays& table = LunarDayTable();
  const PackedLunarDate* const dates = table.dates.data();
  const std::int64_t first = table.first;
  const auto size = static_cast<std::uint64_t>(table.dates.size());
  Stop stop;
  ForEachDay(a, stop, "", [=](py::ssize_t i, std::int64_t day) {
    const auto at = static_cast<std::uint64_t>(day - first);
    const PackedLunarDate lunar = at < size ? dates[at] : PackedLunarDate{};
    ry[i] = lunar.year;
    rm[i] = static_cast<std::int8_t>(lunar.month_and_leap & 0x7F);
    rl[i] = lunar.month_and_leap >= 0x80;
    rd[i] = static_cast<std::int8_t>(lunar.day);
    return true;
  });
  if (!text) return py::make_tuple(years, months, leaps, days);
  // The texts: a code a date, into the texts of the days met. A text may
  // name two days sixty years apart (the year is named by its 干支), so a
  // text is listed once, and each day in the table points at its text.
  py::array_t<std::int32_t> codes(a.size());
  std::int32_t* const rc = codes.mutable_data();
  std::vector<std::int32_t> code_of(table.dates.size(), -1);
  std::unordered_map<std::string, std::int32_t> listed;
  py::list texts;
  const std::int64_t* const x = a.data();
  for (py::ssize_t i = 0; i < a.size(); ++i) {
    if (ry[i] == 0) {
      rc[i] = -1;
      continue;
    }
    // The element's day in the table: its lunar date is in it, so it is a
    // day in the shared range.
    const auto at = static_cast<std::size_t>(x[i] + kToDayNumber - first);
    if (code_of[at] < 0) {
      std::string made = LunarText(dates[at].Unpacked());
      const auto [found, added] =
          listed.try_emplace(std::move(made), static_cast<std::int32_t>(listed.size()));
      if (added) texts.append(py::str(found->first));
      code_of[at] = found->second;
    }
    rc[i] = code_of[at];
  }
  return py::make_tuple(years, months, leaps, days, codes, texts);
}

// Each date's solar term, 0 (小寒) to 23, or -1: one lookup a date.
py::array_t<std::int8_t> SolarTerms(const Days& a) {
  py::array_t<std::int8_t> out(a.size());
  std::int8_t* const r = out.mutable_data();
  const LunarDays& table = LunarDayTable();
  const std::int8_t* const terms = table.terms.data();
  const std::int64_t first = table.first;
  const auto size = static_cast<std::uint64_t>(table.terms.size());
  Stop stop;
  ForEachDay(a, stop, "", [=](py::ssize_t i, std::int64_t day) {
    const auto at = static_cast<std::uint64_t>(day - first);
    r[i] = at < size ? terms[at] : std::int8_t{-1};
    return true;
  });
  return out;
}

// Each date moved by its n (MoveDate), as numpy's days; NaT where
// unknown='null' leaves one out. One loop for every move, made for each.
template <Move kMove>
py::array_t<std::int64_t> MoveDates(const Days& a, const Days& n, const Rules& rules,
                                    const std::string& unknown) {
  const Lacking lacking = LackingOf(unknown);
  py::array_t<std::int64_t> out(a.size());
  std::int64_t* const r = out.mutable_data();
  const WorkSchedule& schedule = *rules.schedule;
  Stop stop;
  ForEachDate(a, n, stop, schedule.CalendarName(),
              [r, &schedule, lacking, &stop](py::ssize_t i, std::int64_t from, std::int64_t k) {
                const Outcome outcome = MoveDate(from, k, kMove, schedule);
                switch (Give(outcome, lacking)) {
                  case Given::kValue:
                    r[i] = GregorianDayOfDayNumber(outcome.value);
                    return true;
                  case Given::kNull:
                    r[i] = kNaT;
                    return true;
                  case Given::kError:
                    break;
                }
                stop.why = WhyOf(ErrorReason(outcome, lacking));
                stop.years = {{outcome.year, outcome.year}};
                return false;
              });
  return out;
}

py::tuple Ymd(const Days& a, const Days& b, bool both_ends) {
  py::array_t<std::int64_t> years(a.size()), months(a.size()), days(a.size());
  std::int64_t* const ry = years.mutable_data();
  std::int64_t* const rm = months.mutable_data();
  std::int64_t* const rd = days.mutable_data();
  Stop stop;
  ForEachPair(a, b, stop, "",
              [ry, rm, rd, both_ends, &stop](py::ssize_t i, std::int64_t first, std::int64_t last) {
                const std::optional<YearsMonthsDays> ymd = YmdBetween(first, last, both_ends);
                if (!ymd) {
                  stop.why = Stop::Why::kEndBeforeStart;
                  return false;
                }
                ry[i] = ymd->years;
                rm[i] = ymd->months;
                rd[i] = ymd->days;
                return true;
              });
  return py::make_tuple(years, months, days);
}

// Each time as its whole day (floor division by `per_day`, the time's units
// in a day), NaT as NaT: numpy's astype to days, in one pass without the
// GIL. pandas' nanoseconds have their own loop, where the division by a
// constant is a multiplication.
py::array_t<std::int64_t> DaysOf(const Days& times, std::int64_t per_day) {
  if (per_day <= 0) throw py::value_error("per_day must be positive");
  py::array_t<std::int64_t> out(times.size());
  const std::int64_t* const t = times.data();
  std::int64_t* const r = out.mutable_data();
  const auto whole_days = [&](auto divisor) {
    InBlocks(times.size(), [&](py::ssize_t begin, py::ssize_t end) {
      for (py::ssize_t i = begin; i < end; ++i) {
        const std::int64_t quotient = t[i] / divisor;
        const std::int64_t floored = quotient - (t[i] % divisor < 0 ? 1 : 0);
        r[i] = t[i] == kNaT ? kNaT : floored;
      }
      return true;
    });
  };
  constexpr std::int64_t kNanosecondsADay = 86'400'000'000'000;
  if (per_day == kNanosecondsADay) {
    whole_days(std::integral_constant<std::int64_t, kNanosecondsADay>());
  } else {
    whole_days(per_day);
  }
  return out;
}

// A calendar's state for pickle: its name, its years and those on top,
// each (year, [(day number, off), ...], source), and its law (HolidayLaw).
py::list YearsState(const std::vector<CalendarYear>& years) {
  py::list state;
  for (const CalendarYear& year : years) {
    py::list days;
    for (const ChangedDay& day : year.days) days.append(py::make_tuple(day.day, day.off));
    state.append(py::make_tuple(year.year, days, year.source));
  }
  return state;
}

py::tuple CalendarState(const WorkCalendar& calendar) {
  return py::make_tuple(calendar.name, YearsState(calendar.years), YearsState(calendar.on_top),
                        static_cast<int>(calendar.law));
}

std::vector<CalendarYear> YearsFromState(const py::list& state) {
  std::vector<CalendarYear> years;
  for (const py::handle year : state) {
    const auto entry = year.cast<py::tuple>();
    CalendarYear y;
    y.year = entry[0].cast<std::int32_t>();
    for (const py::handle day : entry[1].cast<py::list>()) {
      const auto d = day.cast<py::tuple>();
      y.days.push_back({d[0].cast<std::int64_t>(), d[1].cast<bool>()});
    }
    y.source = entry[2].cast<std::string>();
    years.push_back(std::move(y));
  }
  return years;
}

WorkCalendar CalendarFromState(const py::tuple& state) {
  WorkCalendar calendar;
  calendar.name = state[0].cast<std::string>();
  calendar.years = YearsFromState(state[1].cast<py::list>());
  calendar.on_top = YearsFromState(state[2].cast<py::list>());
  // A state pickled before calendars kept a law has the built-in one's.
  const int law =
      state.size() > 3 ? state[3].cast<int>() : static_cast<int>(BuiltInLaw(calendar.name));
  if (law != static_cast<int>(HolidayLaw::kNone) && law != static_cast<int>(HolidayLaw::kChina)) {
    throw py::value_error("not a calendar's state: no law " + std::to_string(law));
  }
  calendar.law = static_cast<HolidayLaw>(law);
  // A state is outside input, as a file is: checked as one.
  if (const std::string problem = CalendarProblem(calendar); !problem.empty()) {
    throw py::value_error("not a calendar's state: " + problem);
  }
  return calendar;
}

// The built-in calendars and the user's folder, read once a process;
// problems with the folder's files are kept for calendars() to show.
const UserCalendars& User() {
  static const UserCalendars user = LoadUserCalendars(UserCalendarFolder());
  return user;
}

// Returns: the folder's files left out, as Python's messages say them.
std::vector<std::string> LeftOut() {
  std::vector<std::string> left_out;
  for (const FileProblem& problem : User().problems) left_out.push_back(problem.English());
  return left_out;
}

// Returns: `findings` (a file used that goes against the law), as Python's
// warnings say them.
std::vector<std::string> FindingTexts(const std::vector<LawFinding>& findings) {
  std::vector<std::string> texts;
  for (const LawFinding& finding : findings) texts.push_back(finding.English());
  return texts;
}

// The check of the long loops (interrupt.h) in the calls that read
// calendars and build schedules, the GIL held: a signal's handler run, and
// whether it raised (KeyboardInterrupt, for Ctrl-C), so that the loop
// stops and the call raises it (the translator in the module below).
bool SignalRaised() { return PyErr_CheckSignals() != 0; }

// Returns: the calendar `names` names ("cn", "cn+acme"), the same object on
// every call, so that its schedules are built once a process.
std::shared_ptr<Calendar> Named(const std::string& names) {
  const InterruptibleBy interruptible(&SignalRaised);
  static std::map<std::string, std::shared_ptr<Calendar>> named;
  // As many stacks as a program names, within reason: past that, they are
  // read again when named.
  constexpr std::size_t kKept = 64;
  if (named.size() >= kKept && !named.contains(names)) named.clear();
  std::shared_ptr<Calendar>& calendar = named[names];
  if (!calendar) {
    std::optional<WorkCalendar> found = User().calendars.Find(names);
    if (!found) {
      named.erase(names);
      // Python's text may hold a NUL, which would end the message there.
      throw py::value_error(PrintableText(User().calendars.StackProblem(names)));
    }
    calendar = std::make_shared<Calendar>(std::move(*found));
  }
  return calendar;
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

PYBIND11_MODULE(_kelvaro, m) {
  m.doc() = "Kelvaro's counts over numpy arrays of days since 1970-01-01 (int64).";
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const Interrupted&) {
      // SignalRaised stopped a loop: the handler's error is Python's.
      if (PyErr_Occurred() == nullptr) PyErr_SetNone(PyExc_KeyboardInterrupt);
    }
  });

  py::class_<Calendar, std::shared_ptr<Calendar>>(
      m, "Calendar",
      "A calendar of working days: for each year it covers, the days that change the ordinary\n"
      "week. Made by kelvaro.calendar(name) or Calendar.from_file(path, base=None), not by\n"
      "calling the class; it pickles its days, so that a Dask worker gets it whole.")
      .def_property_readonly(
          "name", [](const Calendar& c) { return c.Data().name; },
          "The calendar's name: \"cn\", a file's calendar, or names stacked as \"cn+acme\".")
      .def_property_readonly(
          "years",
          [](const Calendar& c) {
            std::vector<std::int32_t> years;
            for (const CalendarYear& y : c.Data().years) years.push_back(y.year);
            return years;
          },
          "The years the calendar covers, rising: a count into any other raises\n"
          "UnknownYearError, unless unknown=\"weekend\".")
      .def("__repr__", [](const Calendar& c) { return "<kelvaro.Calendar " + c.Data().name + ">"; })
      .def(py::pickle([](const Calendar& c) { return CalendarState(c.Data()); },
                      [](const py::tuple& state) {
                        return std::make_shared<Calendar>(CalendarFromState(state));
                      }));

  py::class_<Rules>(m, "Rules")
      .def(py::init([](Calendar* calendar, const std::string& weekend) {
             const std::optional<Weekend> parsed = Weekend::Parse(weekend);
             if (!parsed) {
               throw py::value_error(
                   "weekend takes mon, tue, wed, thu, fri, sat, sun, not all "
                   "seven, or none: " +
                   PrintableText(weekend));
             }
             const InterruptibleBy interruptible(&SignalRaised);
             if (calendar != nullptr) return Rules{calendar->Schedule(*parsed)};
             return Rules{std::make_shared<const WorkSchedule>(*parsed)};
           }),
           py::arg("calendar").none(true), py::arg("weekend"));

  m.def("calendar", &Named);
  m.def("calendars", [] {
    const InterruptibleBy interruptible(&SignalRaised);
    std::vector<std::shared_ptr<Calendar>> all;
    for (const WorkCalendar& calendar : User().calendars.All()) all.push_back(Named(calendar.name));
    return py::make_tuple(all, LeftOut(), FindingTexts(User().findings));
  });
  m.def(
      "calendar_from_file",
      [](const std::string& path, const Calendar* base) {
        const InterruptibleBy interruptible(&SignalRaised);
        CalendarFileResult read = LoadCalendarFile(path);
        if (read.problem) throw py::value_error(read.problem->English());
        // A file that goes against the law still counts: a warning.
        const py::object warning = py::module_::import("kelvaro").attr("CalendarFileWarning");
        for (const std::string& text : FindingTexts(CheckAgainstLaw(read.file))) {
          if (PyErr_WarnEx(warning.ptr(), text.c_str(), 2) != 0) throw py::error_already_set();
        }
        WorkCalendar file{
            read.file.calendar, std::move(read.file.years), {}, BuiltInLaw(read.file.calendar)};
        if (base == nullptr) return std::make_shared<Calendar>(std::move(file));
        // More of the same calendar (cn-2028.json on cn) replaces or adds
        // years, as in the calendar folder; another calendar (acme.csv on
        // cn) goes on top, as --workdays=cn+acme stacks it.
        if (file.name != base->Data().name) {
          return std::make_shared<Calendar>(Stacked(base->Data(), file));
        }
        WorkCalendar calendar = base->Data();
        ReplaceYears(calendar, std::move(file.years));
        return std::make_shared<Calendar>(std::move(calendar));
      },
      py::arg("path"), py::arg("base").none(true));

  // The counts and the moves by Python's names for them: each a loop of
  // (values, mask) for pairs, of numpy days for a date and a number.
  m.def("days", &CountPairs<SpanCount::kDays>);
  m.def("workdays", &CountPairs<SpanCount::kWorkdays>);
  m.def("statutory_days", &CountPairs<SpanCount::kStatutoryDays>);
  m.def("rest_days", &CountPairs<SpanCount::kRestDays>);
  m.def("add_days", &MoveDates<Move::kDays>);
  m.def("add_workdays", &MoveDates<Move::kWorkdays>);
  m.def("deadline", [](const Days& a, const Days& n, const std::string& unit,
                       const std::string& unknown) {
    const std::optional<Move> move = PeriodUnit(unit);
    if (!move)
      throw py::value_error("unit must be 'd', 'm' or 'y', not '" + PrintableText(unit) + "'");
    SameShape(a, n);
    const std::int64_t* const k = n.data();
    for (py::ssize_t i = 0; i < n.size(); ++i) {
      if (!PeriodAllowed(k[i])) {
        throw py::value_error("n at position " + std::to_string(i) + " is " + std::to_string(k[i]) +
                              ": " + std::string(kPeriodTooShortText));
      }
    }
    const Rules rules{Named(std::string(kDeadlineCalendar))->Schedule(Weekend())};
    switch (*move) {
      case Move::kDeadlineMonths:
        return MoveDates<Move::kDeadlineMonths>(a, n, rules, unknown);
      case Move::kDeadlineYears:
        return MoveDates<Move::kDeadlineYears>(a, n, rules, unknown);
      default:
        return MoveDates<Move::kDeadlineDays>(a, n, rules, unknown);
    }
  });
  m.def("ymd", &Ymd);
  m.def("days_of", &DaysOf);
  m.def("day_kind", &DayKinds);
  py::list kinds;
  for (int kind = 0; kind < kDayKindCount; ++kind) {
    kinds.append(DayKindName(static_cast<DayKind>(kind)));
  }
  m.attr("DAY_KINDS") = py::tuple(kinds);
  m.attr("OUTSIDE_TOOL_YEARS") = std::string(kOutsideToolYears);
  m.def("lunar", &Lunar, py::arg("dates"), py::arg("text"));
  m.def("solar_term", &SolarTerms);
  m.def("solar_term_names", [] {
    py::list names;
    for (int term = 0; term < 24; ++term) names.append(std::string(SolarTermName(term)));
    return names;
  });
}
