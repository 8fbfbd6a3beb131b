#include "work_calendar.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <span>
#include <tuple>

#include "calendar_set.h"
#include "exception.h"
#include "gregorian.h"
#include "interrupt.h"
#include "messages.h"
#include "normalize_date.h"

namespace kelvaro {

namespace {

// A built-in calendar: its name and its changes of the ordinary week,
// rising, each YYYYMMDD * 10 + 1 for a day off, + 0 for a working day; a
// calendar derived from another takes the days off alone, then its own
// changes (an exchange's own closures), which win over the base's.
struct BuiltInTable {
  std::string_view name;
  std::span<const std::int32_t> changes;
  std::span<const std::string_view> names;  // the holidays' names, and each change's
  std::span<const std::uint8_t> name_of;
  bool days_off_only;
  HolidayLaw law;
  std::span<const std::int32_t> own_changes;
  std::span<const std::string_view> own_names;
  std::span<const std::uint8_t> own_name_of;
};

// A built-in calendar's notices, rising, YYYY * 10^8 + YYYYMMDD (the year,
// the date published): apart from the tables, so that a program that never
// asks for them (the window) links none.
struct BuiltInNotices {
  std::string_view name;
  std::span<const std::int64_t> notices;
};

#include "calendar_tables.inc"

// Groups rows into years, each row into the year whose schedule it belongs
// to (ReadCalendarFile), or every row into `year` when one is given.
std::vector<CalendarYear> GroupByYear(std::vector<CalendarRow> rows,
                                      std::optional<std::int32_t> year, std::string_view source) {
  // The rows by date, those of one date in the order given: then each year's
  // rows, and each day's, are neighbours.
  const auto date_key = [](const CalendarRow* row) {
    return std::tuple(row->date.year, row->date.month, row->date.day);
  };
  std::vector<CalendarRow*> by_date;
  by_date.reserve(rows.size());
  for (CalendarRow& row : rows) by_date.push_back(&row);
  // (Rows of one date keep their order by their places in `rows`.)
  const auto earlier = [&](const CalendarRow* a, const CalendarRow* b) {
    return std::tuple(date_key(a), a) < std::tuple(date_key(b), b);
  };
  if (!std::is_sorted(by_date.begin(), by_date.end(), earlier)) {
    std::sort(by_date.begin(), by_date.end(), earlier);
  }
  std::vector<CalendarYear> years;
  std::size_t later = 0;  // the first row of a year after the row at hand's, once asked
  for (std::size_t i = 0; i < by_date.size(); ++i) {
    PollInterrupt(i + 1);
    CalendarRow& row = *by_date[i];
    std::int32_t owner = row.date.year;
    if (year) {
      owner = *year;
    } else if (row.date.month == 12 && row.date.day >= 25) {
      later = std::max(later, i);
      while (later < by_date.size() && by_date[later]->date.year == row.date.year) ++later;
      if (later < by_date.size() && by_date[later]->date.year == row.date.year + 1) {
        owner = row.date.year + 1;  // the next year's New Year holiday
      }
    }
    // The owners rise with the dates.
    if (years.empty() || years.back().year != owner) {
      years.push_back({owner, {}, std::string(source)});
    }
    years.back().days.push_back({DayNumber(row.date), row.off, std::move(row.name)});
  }
  return years;
}

// Returns: the day a "YYYY-MM-DD" text names, or nothing for any other text
// or a day that does not exist.
std::optional<CivilDate> ReadDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  try {
    const NormalizedDate date = NormalizeDate(text);
    if (date.text == text) return date.date;
  } catch (const EConvertError&) {
  }
  return std::nullopt;
}

// Reads a year, -999 to 9999, as a JSON number's text (quotes or a
// fraction make it no year).
bool ReadYear(std::string_view text, std::int32_t& year) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  return error == std::errc() && end == text.data() + text.size() && InToolYears(year);
}

// A problem found in the file at `path` (FileProblem).
FileProblem Problem(std::string_view path, std::size_t line, FileProblem::Kind kind,
                    std::string_view text = {}) {
  return FileProblem::In(std::string(path), kind, line, std::string(text));
}

// Returns: the first day that `years` (as GroupByYear gives them) give
// twice, as YYYY-MM-DD, or empty. A day falls in one year whichever row
// gives it, and the years and their days rise, so a day given twice is
// two neighbours.
std::string RepeatedDay(const std::vector<CalendarYear>& years) {
  for (const CalendarYear& year : years) {
    const auto twice =
        std::adjacent_find(year.days.begin(), year.days.end(),
                           [](const ChangedDay& a, const ChangedDay& b) { return a.day == b.day; });
    if (twice != year.days.end()) return CanonicalDateText(DateOfDayNumber(twice->day));
  }
  return {};
}

CalendarFileResult ReadCsv(std::string_view path, std::string_view bytes) {
  CalendarFileResult result;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<CalendarRow> rows;
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    PollInterrupt(number);
    // Lines end in LF, CRLF or CR alone.
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::string_view line = bytes.substr(0, end);
    const bool crlf = end != std::string_view::npos && bytes.substr(end).starts_with("\r\n");
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + (crlf ? 2 : 1));
    if (line.empty() || (number == 1 && line == "date,name,off")) continue;
    const std::size_t first = line.find(',');
    const std::size_t last = line.rfind(',');
    if (first == last) {
      result.problem = Problem(path, number, FileProblem::Kind::kNotDateNameOff);
      return result;
    }
    const std::optional<CivilDate> date = ReadDay(line.substr(0, first));
    if (!date) {
      result.problem = Problem(path, number, FileProblem::Kind::kNotADate, line.substr(0, first));
      return result;
    }
    const std::string_view off = line.substr(last + 1);
    if (off != "0" && off != "1") {
      result.problem = Problem(path, number, FileProblem::Kind::kNotAnOff, off);
      return result;
    }
    rows.push_back({*date, off == "1", std::string(line.substr(first + 1, last - first - 1))});
  }
  if (rows.empty()) {
    result.problem = Problem(path, 0, FileProblem::Kind::kNoDays);
    return result;
  }
  std::vector<CalendarYear> years = GroupByYear(std::move(rows), std::nullopt, path);
  if (const std::string day = RepeatedDay(years); !day.empty()) {
    result.problem = Problem(path, 0, FileProblem::Kind::kGivenTwice, day);
    return result;
  }
  result.file.years = std::move(years);
  return result;
}

// Returns: whether `date` belongs to the schedule of `year`: a day of the
// year, or of its New Year holiday, which may begin in the last week of the
// year before (2008's began on 2007-12-30).
bool BelongsTo(const CivilDate& date, std::int32_t year) {
  return date.year == year || (date.year == year - 1 && date.month == 12 && date.day >= 25);
}

}  // namespace

bool HolidayCnReader::StartObject() {
  if (depth_ == 0) {
    depth_ = 1;
    return true;
  }
  if (!Value(Kind::kObject, {})) return false;
  ++depth_;
  return true;
}

bool HolidayCnReader::EndObject() {
  if (depth_ == 3 && in_days_) return EndDay();
  --depth_;
  return true;
}

bool HolidayCnReader::StartArray() {
  if (depth_ == 0) return Fail(FileProblem::Kind::kNotHolidayCn);
  if (!Value(Kind::kArray, {})) return false;
  ++depth_;
  return true;
}

bool HolidayCnReader::EndArray() {
  if (depth_ == 2 && in_days_) in_days_ = false;
  --depth_;
  return true;
}

bool HolidayCnReader::Key(std::string_view key) {
  key_ = key;
  return true;
}

bool HolidayCnReader::Scalar(Kind kind, std::string_view written) { return Value(kind, written); }

bool HolidayCnReader::Fail(FileProblem::Kind kind, std::string_view about) {
  problem_ = Problem({}, 0, kind, about);
  return false;
}

bool HolidayCnReader::FailDay(FileProblem::Kind kind, std::string_view about) {
  problem_ = Problem({}, 0, kind, about);
  problem_->day = rows_.size() + 1;
  return false;
}

// A value at the current depth: the top object's members, a day of "days",
// a day's members; anything else is passed over.
bool HolidayCnReader::Value(Kind kind, std::string_view written) {
  if (depth_ == 0) return Fail(FileProblem::Kind::kNotHolidayCn);
  if (depth_ == 1) return TopMember(kind, written);
  if (depth_ == 2 && in_days_) {
    if (kind != Kind::kObject) return FailDay(FileProblem::Kind::kDayNotAnObject);
    day_ = {};
    return true;
  }
  if (depth_ == 3 && in_days_) return DayMember(kind, written);
  return true;
}

bool HolidayCnReader::TopMember(Kind kind, std::string_view written) {
  if (key_ == "year") {
    // A year is a number as JSON writes one: "2028" in quotes is a text.
    std::int32_t value = 0;
    if (kind != Kind::kNumber || !ReadYear(written, value)) {
      return Fail(FileProblem::Kind::kYearNotAYear);
    }
    if (year_) return Fail(FileProblem::Kind::kGivenTwice, "\"year\"");
    year_ = value;
  } else if (key_ == "days") {
    if (kind != Kind::kArray) return Fail(FileProblem::Kind::kDaysNotAList);
    if (has_days_) return Fail(FileProblem::Kind::kGivenTwice, "\"days\"");
    has_days_ = in_days_ = true;
  }
  return true;
}

bool HolidayCnReader::DayMember(Kind kind, std::string_view written) {
  // A member twice would leave the day to whichever a parser keeps.
  const bool twice = (key_ == "date" && day_.date) || (key_ == "isOffDay" && day_.off) ||
                     (key_ == "name" && day_.named);
  if (twice) return FailDay(FileProblem::Kind::kGivenTwice, "\"" + key_ + "\"");
  if (key_ == "date") {
    if (kind != Kind::kString) return FailDay(FileProblem::Kind::kDateNotAText);
    day_.date = ReadDay(written);
    if (!day_.date) return FailDay(FileProblem::Kind::kNotADate, written);
  } else if (key_ == "isOffDay") {
    if (kind != Kind::kTrue && kind != Kind::kFalse) {
      return FailDay(FileProblem::Kind::kOffNotABool);
    }
    day_.off = kind == Kind::kTrue;
  } else if (key_ == "name") {
    day_.named = true;
    if (kind == Kind::kString) day_.name = written;
  }
  return true;
}

bool HolidayCnReader::EndDay() {
  if (!day_.date) return FailDay(FileProblem::Kind::kDateNotAText);
  if (!day_.off) return FailDay(FileProblem::Kind::kOffNotABool);
  rows_.push_back({*day_.date, *day_.off, std::move(day_.name)});
  --depth_;
  return true;
}

CalendarFileResult HolidayCnReader::Finish(std::string_view path,
                                           std::optional<std::size_t> syntax_line,
                                           int syntax_code) && {
  CalendarFileResult result;
  const auto fail = [&](FileProblem problem) {
    problem.path = path;
    result.problem = std::move(problem);
    return result;
  };
  if (problem_) return fail(std::move(*problem_));
  if (syntax_line) {
    FileProblem problem = Problem(path, *syntax_line, FileProblem::Kind::kSyntax);
    problem.code = syntax_code;
    return fail(std::move(problem));
  }
  if (!year_) return fail(Problem(path, 0, FileProblem::Kind::kYearNotAYear));
  if (!has_days_) return fail(Problem(path, 0, FileProblem::Kind::kDaysNotAList));
  const std::int32_t year = *year_;
  // Every day belongs to the file's year: a day of another would change
  // that year's count, which the file does not give.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!BelongsTo(rows_[i].date, year)) {
      FileProblem problem =
          Problem(path, 0, FileProblem::Kind::kDayNotInYear, CanonicalDateText(rows_[i].date));
      problem.day = i + 1;
      problem.year = year;
      return fail(std::move(problem));
    }
  }
  std::vector<CalendarYear> years = GroupByYear(std::move(rows_), year, path);
  if (const std::string day = RepeatedDay(years); !day.empty()) {
    return fail(Problem(path, 0, FileProblem::Kind::kGivenTwice, day));
  }
  result.file.years = std::move(years);
  if (result.file.years.empty()) result.file.years.push_back({year, {}, std::string(path)});
  return result;
}

std::vector<CalendarYear> CalendarYearsOf(const std::vector<CalendarRow>& rows,
                                          std::string_view source) {
  return GroupByYear(rows, std::nullopt, source);
}

std::vector<WorkCalendar> BuiltInCalendars(const std::vector<std::string>* only) {
  std::vector<WorkCalendar> built_in;
  for (const BuiltInTable& table : kBuiltInTables) {
    if (only && std::find(only->begin(), only->end(), table.name) == only->end()) continue;
    // The rows it shares (their days off alone, for a calendar of days off),
    // rising, with its own put in their places; a day in both is its own.
    std::vector<CalendarRow> own;
    std::vector<CalendarRow> days;
    const auto take = [](std::vector<CalendarRow>& rows, std::span<const std::int32_t> changes,
                         std::span<const std::string_view> names,
                         std::span<const std::uint8_t> name_of, bool days_off_only) {
      for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::int32_t change = changes[i];  // YYYYMMDD * 10 + off
        const bool off = change % 10 == 1;
        if (days_off_only && !off) continue;
        rows.push_back({{change / 100000, change / 1000 % 100, change / 10 % 100},
                        off,
                        std::string(names[name_of[i]])});
      }
    };
    take(own, table.own_changes, table.own_names, table.own_name_of, false);
    take(days, table.changes, table.names, table.name_of, table.days_off_only);
    const auto earlier = [](const CalendarRow& a, const CalendarRow& b) {
      return std::tuple(a.date.year, a.date.month, a.date.day) <
             std::tuple(b.date.year, b.date.month, b.date.day);
    };
    for (CalendarRow& row : own) {
      const auto at = std::lower_bound(days.begin(), days.end(), row, earlier);
      if (at != days.end() && !earlier(row, *at)) {
        *at = std::move(row);
      } else {
        days.insert(at, std::move(row));
      }
    }
    built_in.push_back(
        {std::string(table.name), GroupByYear(std::move(days), std::nullopt, ""), {}, table.law});
  }
  return built_in;
}

void DateBuiltInYears(WorkCalendar& calendar) {
  const std::vector<std::string> parts = StackedNames(calendar.name);
  // The notices of the first part of the stack that lists them for `year`.
  const auto date = [&](CalendarYear& year) {
    for (const std::string& part : parts) {
      for (const BuiltInNotices& listed : kBuiltInNotices) {
        if (listed.name != part) continue;
        for (const std::int64_t notice : listed.notices) {
          if (notice / 100000000 != year.year) continue;
          const auto published = static_cast<std::int32_t>(notice % 100000000);
          const std::int64_t day =
              GregorianDayOf(published / 10000, static_cast<unsigned>(published / 100 % 100),
                             static_cast<unsigned>(published % 100));  // from 1970-01-01
          if (year.revised != 0) ++year.amendments;
          year.revised = day * 86400;
        }
        if (year.revised != 0) return;
      }
    }
  };
  for (std::vector<CalendarYear>* years : {&calendar.years, &calendar.on_top}) {
    for (CalendarYear& year : *years) {
      if (year.source.empty() && year.revised == 0) date(year);
    }
  }
}

std::vector<SaidDay> LatestSaid(const WorkCalendar& calendar) {
  // Each saying of a day, numbered in the order given: the latest is the
  // last of its day.
  struct Saying {
    std::int64_t day;
    std::size_t order;
    SaidDay said;
  };
  std::vector<Saying> sayings;
  for (const auto* years : {&calendar.years, &calendar.on_top}) {
    for (const CalendarYear& year : *years) {
      for (const ChangedDay& day : year.days) {
        PollInterrupt(sayings.size() + 1);
        sayings.push_back({day.day, sayings.size(), {&day, &year}});
      }
    }
  }
  // Sayings in order already (one calendar's years, as most are) stay.
  const auto before = [](const Saying& a, const Saying& b) {
    return a.day != b.day ? a.day < b.day : a.order < b.order;
  };
  if (!std::is_sorted(sayings.begin(), sayings.end(), before)) {
    std::sort(sayings.begin(), sayings.end(), before);
  }
  std::vector<SaidDay> latest;
  for (std::size_t i = 0; i < sayings.size(); ++i) {
    if (i + 1 == sayings.size() || sayings[i + 1].day != sayings[i].day) {
      latest.push_back(sayings[i].said);
    }
  }
  return latest;
}

HolidayLaw BuiltInLaw(std::string_view name) {
  const std::string first = LowerCase(name.substr(0, name.find('+')));
  for (const BuiltInTable& table : kBuiltInTables) {
    if (table.name == first) return table.law;
  }
  return HolidayLaw::kNone;
}

std::string CalendarProblem(const WorkCalendar& calendar) {
  const auto name_char = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '+';
  };
  if (calendar.name.empty() ||
      !std::all_of(calendar.name.begin(), calendar.name.end(), name_char)) {
    return "the name must be letters, digits and _, stacked with +";
  }
  // A year's New Year holiday may begin in the last week of the year before.
  const std::int64_t first_day = DayNumber({kFirstYear - 1, 12, 25});
  const std::int64_t last_day = DayNumber({kLastYear, 12, 31});
  // A year as a file gives it; `where` names it in the problem.
  const auto year_problem = [&](const CalendarYear& year, std::string_view where) -> std::string {
    const std::string at = std::string(where) + std::to_string(year.year) + ": ";
    if (!InToolYears(year.year)) return at + "not a year from " + std::string(kToolYearRange);
    std::optional<std::int64_t> day_before;
    for (const ChangedDay& day : year.days) {
      if (day.day < first_day || day.day > last_day ||
          !BelongsTo(DateOfDayNumber(day.day), year.year)) {
        return at + "a day not in the year (nor in its New Year holiday)";
      }
      if (day_before && day.day <= *day_before) return at + "days must rise, each once";
      day_before = day.day;
    }
    return {};
  };
  std::optional<std::int32_t> previous;
  for (const CalendarYear& year : calendar.years) {
    if (std::string problem = year_problem(year, "year "); !problem.empty()) return problem;
    if (previous && year.year <= *previous) {
      return "year " + std::to_string(year.year) + ": years must rise, each once";
    }
    previous = year.year;
  }
  // Stacked calendars may each give the same year.
  for (const CalendarYear& year : calendar.on_top) {
    if (std::string problem = year_problem(year, "year on top "); !problem.empty()) return problem;
  }
  return {};
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

std::optional<CalendarFileName> ParseCalendarFileName(std::string_view file_name) {
  const std::string lower = LowerCase(file_name);
  CalendarFileName parsed;
  if (lower.ends_with(".json")) {
    parsed.json = true;
  } else if (!lower.ends_with(".csv")) {
    return std::nullopt;
  }
  const std::string_view name = std::string_view(lower).substr(0, lower.find_first_of("-."));
  const auto all = [&](auto test) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
      return test(static_cast<unsigned char>(c));
    });
  };
  if (all([](unsigned char c) { return c >= '0' && c <= '9'; })) {
    parsed.calendar = "cn";
  } else if (all([](unsigned char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
             })) {
    parsed.calendar = name;
  } else {
    return std::nullopt;
  }
  return parsed;
}

CalendarFileResult ReadCalendarFile(std::string_view path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view file_name =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::optional<CalendarFileName> name = ParseCalendarFileName(file_name);
  if (!name) {
    return {{}, Problem(path, 0, FileProblem::Kind::kNotACalendarName)};
  }
  if (bytes.size() > kMaxCalendarFileBytes) {
    return {{}, Problem(path, 0, FileProblem::Kind::kTooLarge)};
  }
  CalendarFileResult result = name->json ? ReadHolidayCnJson(path, bytes) : ReadCsv(path, bytes);
  result.file.path = path;
  result.file.calendar = name->calendar;
  return result;
}

}  // namespace kelvaro
