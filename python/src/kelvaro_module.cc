// Kelvaro's counts for numpy: one loop in C++ over the arrays of days the
// Python layer hands over (numpy's datetime64[D] as int64, days since
// 1970-01-01), by the same count value and calendars as kelvaro-count.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar.h"
#include "calendar_folder.h"
#include "calendar_set.h"
#include "day_counts.h"
#include "weekend.h"
#include "work_calendar.h"
#include "work_schedule.h"

namespace py = pybind11;

namespace {

using Days = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// numpy's day d is the proleptic Gregorian date d days after 1970-01-01.
// Kelvaro's calendar agrees with it from 0000-03-01 to 3200-02-28, where a
// constant moves one count to the other; elsewhere a day goes through its
// date (y, m, d), which keeps its label.
const std::int64_t kEpoch = DayNumber({1970, 1, 1});

// Hinnant's days_from_civil and civil_from_days, for numpy's calendar.
std::int64_t NumpyDayOf(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate NumpyDate(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int32_t>(y + (m <= 2 ? 1 : 0)), static_cast<std::int32_t>(m),
          static_cast<std::int32_t>(d)};
}

const std::int64_t kSameFrom = NumpyDayOf(0, 3, 1);
const std::int64_t kSameTo = NumpyDayOf(3200, 2, 29);  // exclusive

// Returns: Kelvaro's day number of numpy's day `d`, at `index` of `what`.
// Throws: ValueError for NaT, and for a date Kelvaro's calendar does not
// have (3200-02-29).
std::int64_t ToKelvaro(std::int64_t d, py::ssize_t index, const char* what = "a date") {
  if (d >= kSameFrom && d < kSameTo) return d + kEpoch - NumpyDayOf(1970, 1, 1);
  if (d == std::numeric_limits<std::int64_t>::min()) {  // numpy's NaT
    throw py::value_error(std::string(what) + " holds NaT at position " + std::to_string(index));
  }
  const CivilDate date = NumpyDate(d);
  if (date.day > DaysInMonth(date.month, LeapYear(date.year))) {
    throw py::value_error(std::string(what) + " at position " + std::to_string(index) + " is " +
                          std::to_string(date.year) +
                          "-02-29, not a day of Kelvaro's calendar (years divisible by 3200 are "
                          "common years)");
  }
  return DayNumber(date);
}

std::int64_t ToNumpy(std::int64_t k) {
  const std::int64_t d = k - kEpoch;
  if (d >= kSameFrom && d < kSameTo) return d;
  const CivilDate date = DateOfDayNumber(k);
  return NumpyDayOf(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
}

void SameShape(const Days& a, const Days& b) {
  if (a.size() != b.size()) throw py::value_error("the arrays differ in length");
}

// Two columns of the same length and a new one for the answers, as the
// pointers the loops walk.
struct Columns {
  py::array_t<std::int64_t> out;
  const std::int64_t* a;
  const std::int64_t* b;
  std::int64_t* result;
  py::ssize_t size;
};

Columns ColumnsOf(const Days& a, const Days& b) {
  SameShape(a, b);
  py::array_t<std::int64_t> out(a.size());
  std::int64_t* const result = out.mutable_data();
  return {std::move(out), a.data(), b.data(), result, a.size()};
}

// A calendar, or none, and a weekend: what a count of working days needs.
struct Rules {
  std::optional<WorkCalendar> calendar;
  Weekend weekend;

  WorkSchedule Schedule() const {
    return calendar ? WorkSchedule(*calendar, weekend) : WorkSchedule(weekend);
  }
};

py::object UnknownYearError() { return py::module_::import("kelvaro").attr("UnknownYearError"); }

[[noreturn]] void RaiseUnknown(const std::vector<YearRun>& years, const std::string& name) {
  PyErr_SetString(UnknownYearError().ptr(),
                  ("calendar " + name + " has no schedule for " + YearRunsText(years) +
                   "; unknown='weekend' counts such spans by the weekend")
                      .c_str());
  throw py::error_already_set();
}

// Returns: the calendar's answer; where the calendar lacks a year,
// `by_weekend` when `unknown_by_weekend`.
// Throws: UnknownYearError for a lacking year otherwise.
std::int64_t CalendarOrWeekend(const CalendarAnswer& answer, std::int64_t by_weekend,
                               const WorkSchedule& schedule, bool unknown_by_weekend) {
  if (answer.value) return *answer.value;
  if (!unknown_by_weekend) RaiseUnknown(answer.unknown_years, schedule.CalendarName());
  return by_weekend;
}

py::array_t<std::int64_t> Days_(const Days& a, const Days& b, bool both_ends) {
  const auto [out, x, y, r, n] = ColumnsOf(a, b);
  const std::int64_t extra = both_ends ? 1 : 0;
  // Within the common span of the two calendars the count is numpy's own
  // difference; elsewhere the dates go through Kelvaro's calendar. (Written
  // without branches, so that the loop runs at the speed of memory.)
  const auto span = static_cast<std::uint64_t>(kSameTo - kSameFrom);
  bool plain = true;
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      const std::int64_t s = x[i];
      const std::int64_t e = y[i];
      plain &= (static_cast<std::uint64_t>(s - kSameFrom) < span) &
               (static_cast<std::uint64_t>(e - kSameFrom) < span);
      const std::int64_t days = e - s;
      r[i] = days + (days < 0 ? -extra : extra);
    }
  }
  if (!plain) {
    for (py::ssize_t i = 0; i < n; ++i) {
      const std::int64_t days = ToKelvaro(y[i], i, "end") - ToKelvaro(x[i], i, "start");
      r[i] = days + (days >= 0 ? extra : -extra);
    }
  }
  return out;
}

// The working days of [first, last) and its sign: an end before the start
// counts back, as numpy's busday_count does.
py::array_t<std::int64_t> Workdays(const Days& a, const Days& b, const Rules& rules, bool both_ends,
                                   bool unknown_by_weekend) {
  const auto [out, x, y, r, n] = ColumnsOf(a, b);
  const WorkSchedule schedule = rules.Schedule();
  const std::int64_t extra = both_ends ? 1 : 0;
  const std::int64_t shift = kEpoch - NumpyDayOf(1970, 1, 1);
  const WorkSchedule::Table table = schedule.FastTable();
  py::ssize_t stopped = -1;
  CalendarAnswer unknown;
  {
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      std::int64_t s = x[i];
      std::int64_t e = y[i];
      if (s < kSameFrom || s >= kSameTo || e < kSameFrom || e >= kSameTo) {
        stopped = i;  // through the dates, with the GIL: see below
        break;
      }
      const bool back = e < s;
      if (back) std::swap(s, e);
      const std::int64_t first = s + shift;
      const std::int64_t last = e + shift + extra;
      std::int64_t count;
      if (table.run_to > table.from && first >= table.from && last <= table.run_to) {
        count = table.before[last - table.from] - table.before[first - table.from];
      } else if (rules.calendar) {
        CalendarAnswer answer = schedule.WorkdaysIn(first, last);
        if (!answer.value) {
          if (!unknown_by_weekend) {
            unknown = std::move(answer);
            stopped = i;
            break;
          }
          answer.value = rules.weekend.WorkdaysIn(first, last);
        }
        count = *answer.value;
      } else {
        count = rules.weekend.WorkdaysIn(first, last);
      }
      r[i] = back ? -count : count;
    }
  }
  if (!unknown.unknown_years.empty()) RaiseUnknown(unknown.unknown_years, schedule.CalendarName());
  for (py::ssize_t i = stopped < 0 ? n : stopped; i < n; ++i) {
    std::int64_t first = ToKelvaro(x[i], i, "start");
    std::int64_t last = ToKelvaro(y[i], i, "end");
    const bool back = last < first;
    if (back) std::swap(first, last);
    last += extra;
    std::int64_t count = rules.weekend.WorkdaysIn(first, last);
    if (rules.calendar) {
      count =
          CalendarOrWeekend(schedule.WorkdaysIn(first, last), count, schedule, unknown_by_weekend);
    }
    r[i] = back ? -count : count;
  }
  return out;
}

py::array_t<std::int64_t> AddDays(const Days& a, const Days& n) {
  const auto [out, x, k, r, size] = ColumnsOf(a, n);
  for (py::ssize_t i = 0; i < size; ++i) r[i] = ToNumpy(ToKelvaro(x[i], i, "date") + k[i]);
  return out;
}

py::array_t<std::int64_t> AddWorkdays(const Days& a, const Days& n, const Rules& rules,
                                      bool unknown_by_weekend) {
  const auto [out, x, k, r, size] = ColumnsOf(a, n);
  const WorkSchedule schedule = rules.Schedule();
  for (py::ssize_t i = 0; i < size; ++i) {
    const std::int64_t from = ToKelvaro(x[i], i, "date");
    std::int64_t day = rules.weekend.AddWorkdays(from, k[i]);
    if (rules.calendar) {
      day = CalendarOrWeekend(schedule.AddWorkdays(from, k[i]), day, schedule, unknown_by_weekend);
    }
    r[i] = ToNumpy(day);
  }
  return out;
}

py::tuple Ymd(const Days& a, const Days& b, bool both_ends) {
  SameShape(a, b);
  py::array_t<std::int64_t> years(a.size()), months(a.size()), days(a.size());
  for (py::ssize_t i = 0; i < a.size(); ++i) {
    const std::int64_t first = ToKelvaro(a.data()[i], i, "start");
    const std::int64_t last = ToKelvaro(b.data()[i], i, "end") + (both_ends ? 1 : 0);
    if (last < first) {
      throw py::value_error("position " + std::to_string(i) + ": the end lies before the start");
    }
    const YearsMonthsDays ymd = Breakdown(DateOfDayNumber(first), DateOfDayNumber(last));
    years.mutable_data()[i] = ymd.years;
    months.mutable_data()[i] = ymd.months;
    days.mutable_data()[i] = ymd.days;
  }
  return py::make_tuple(years, months, days);
}

// A calendar's state for pickle: its days, not where they came from.
py::tuple CalendarState(const WorkCalendar& calendar) {
  py::list years;
  for (const CalendarYear& year : calendar.years) {
    py::list days;
    for (const ChangedDay& day : year.days) days.append(py::make_tuple(day.day, day.off));
    years.append(py::make_tuple(year.year, days, year.source));
  }
  py::list overrides;
  for (const ChangedDay& day : calendar.overrides)
    overrides.append(py::make_tuple(day.day, day.off));
  return py::make_tuple(calendar.name, years, overrides);
}

WorkCalendar CalendarFromState(const py::tuple& state) {
  WorkCalendar calendar;
  calendar.name = state[0].cast<std::string>();
  for (const py::handle year : state[1].cast<py::list>()) {
    const auto entry = year.cast<py::tuple>();
    CalendarYear y;
    y.year = entry[0].cast<std::int32_t>();
    for (const py::handle day : entry[1].cast<py::list>()) {
      const auto d = day.cast<py::tuple>();
      y.days.push_back({d[0].cast<std::int64_t>(), d[1].cast<bool>()});
    }
    y.source = entry[2].cast<std::string>();
    calendar.years.push_back(std::move(y));
  }
  for (const py::handle day : state[2].cast<py::list>()) {
    const auto d = day.cast<py::tuple>();
    calendar.overrides.push_back({d[0].cast<std::int64_t>(), d[1].cast<bool>()});
  }
  return calendar;
}

// The built-in calendars and the user's folder, read once; problems with
// the folder's files are kept for calendars() to show.
const UserCalendars& User() {
  static const UserCalendars user = LoadUserCalendars(UserCalendarFolder());
  return user;
}

}  // namespace

PYBIND11_MODULE(_kelvaro, m) {
  m.doc() = "Kelvaro's counts over numpy arrays of days since 1970-01-01 (int64).";

  py::class_<WorkCalendar>(m, "Calendar")
      .def_readonly("name", &WorkCalendar::name)
      .def_property_readonly("years",
                             [](const WorkCalendar& c) {
                               std::vector<std::int32_t> years;
                               for (const CalendarYear& y : c.years) years.push_back(y.year);
                               return years;
                             })
      .def("__repr__", [](const WorkCalendar& c) { return "<kelvaro.Calendar " + c.name + ">"; })
      .def(py::pickle([](const WorkCalendar& c) { return CalendarState(c); },
                      [](const py::tuple& state) { return CalendarFromState(state); }));

  py::class_<Rules>(m, "Rules")
      .def(py::init([](const WorkCalendar* calendar, const std::string& weekend) {
             Rules rules;
             if (calendar != nullptr) rules.calendar = *calendar;
             const std::optional<Weekend> parsed = Weekend::Parse(weekend);
             if (!parsed) {
               throw py::value_error(
                   "weekend takes mon, tue, wed, thu, fri, sat, sun, not all "
                   "seven: " +
                   weekend);
             }
             rules.weekend = *parsed;
             return rules;
           }),
           py::arg("calendar").none(true), py::arg("weekend"));

  m.def("calendar", [](const std::string& names) {
    const std::optional<WorkCalendar> calendar = User().calendars.Find(names);
    if (!calendar) throw py::value_error("no calendar " + names);
    return *calendar;
  });
  m.def("calendars", [] {
    std::vector<WorkCalendar> all = User().calendars.All();
    return py::make_tuple(all, User().problems);
  });
  m.def(
      "calendar_from_file",
      [](const std::string& path, const WorkCalendar* base) {
        CalendarFileResult read = LoadCalendarFile(path);
        if (!read.error.empty()) throw py::value_error(read.error);
        if (base == nullptr) return WorkCalendar{read.file.calendar, read.file.years, {}};
        // More of the same calendar (cn-2028.json on cn) replaces or adds
        // years, as in the calendar folder; another calendar (acme.csv on
        // cn) goes on top, as --workdays=cn+acme stacks it.
        if (read.file.calendar != base->name) {
          return Stacked(*base, WorkCalendar{read.file.calendar, std::move(read.file.years), {}});
        }
        WorkCalendar calendar = *base;
        ReplaceYears(calendar, std::move(read.file.years));
        return calendar;
      },
      py::arg("path"), py::arg("base").none(true));

  m.def("days", &Days_);
  m.def("workdays", &Workdays);
  m.def("add_days", &AddDays);
  m.def("add_workdays", &AddWorkdays);
  m.def("ymd", &Ymd);
}
