#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "file_problem.h"

namespace kelvaro {

// A calendar of working days is a name and, for each year it covers, the
// days that year's schedule changes from the ordinary week: days off, and
// weekend days that are worked. China's State Council schedule is the
// built-in one, "cn"; a region's or a company's are files of the same shape.

// A day a schedule changes.
struct ChangedDay {
  std::int64_t day = 0;  // day number (civil_date.h)
  bool off = false;      // a day off; else a working day
  // The holiday it belongs to, as the schedule names it (a make-up day: the
  // holiday it serves); empty where none is given. Not part of what a day
  // is: two files that name a day apart give it alike.
  std::string name = {};
  friend bool operator==(const ChangedDay& a, const ChangedDay& b) {
    return a.day == b.day && a.off == b.off;
  }
};

// One year's schedule and where it came from.
struct CalendarYear {
  std::int32_t year = 0;
  // Rising. A year's schedule may reach into the year before: China's New
  // Year holiday of 2008 began on 2007-12-30.
  std::vector<ChangedDay> days;
  std::string source;  // the file it was read from; empty for built in
  // When it was last revised, for calendar apps that update (iCalendar's
  // LAST-MODIFIED): a built-in year's latest notice's date (DateBuiltInYears)
  // or its file's last change, in seconds since 1970-01-01 UTC, set where
  // --ics asks; 0 where not known. And the amendments after its first notice
  // (iCalendar's SEQUENCE).
  std::int64_t revised = 0;
  std::int32_t amendments = 0;
};

// The law that names a calendar's statutory holidays (法定节假日), if it
// keeps one's: its days off that the law names are statutory days, the
// others rest days. data/calendars.txt says it of a built-in calendar.
enum class HolidayLaw : std::uint8_t {
  kNone,   // no law's: every day off is a rest day
  kChina,  // China's (statutory.h)
};

struct WorkCalendar {
  std::string name;
  std::vector<CalendarYear> years;  // rising, one each: the years it covers
  // The years of the calendars stacked on top, in stacking order: their days
  // win, whatever `years` say of them, over `years` alone.
  std::vector<CalendarYear> on_top;
  HolidayLaw law = HolidayLaw::kNone;  // stacked calendars: the first one's
};

// A changed day as a calendar's latest source says it, and the year of
// the schedule it comes from; both point into the calendar.
struct SaidDay {
  const ChangedDay* day;
  const CalendarYear* year;
};

// Returns: each day `calendar` changes, once, rising, as its latest source
// says: a later year's schedule, then a stacked calendar's days, win.
// Linear in its days but for a sort; asks PollInterrupt (interrupt.h).
std::vector<SaidDay> LatestSaid(const WorkCalendar& calendar);

// Returns: what makes `calendar` no calendar a file could give, or empty
// when nothing does: a name of letters, digits and _ (calendars stacked
// with +); years rising, each once, from -999 to 9999; each year's days
// rising, each once, in the year or in its New Year holiday from 25 December
// before; days on top within those years. For a calendar from elsewhere
// (Python's pickle), checked as a file is.
std::string CalendarProblem(const WorkCalendar& calendar);

// Returns: the built-in calendars, compiled in from the files that
// data/calendars.txt lists, in its order: "cn" first, then "xshg", the
// Shanghai Stock Exchange's trading days (cn's days off, no make-up day
// worked). Built from the tables on each call, for the caller to keep;
// with `only`, just the calendars it names.
std::vector<WorkCalendar> BuiltInCalendars(const std::vector<std::string>* only = nullptr);

// Sets the revision (CalendarYear::revised, amendments) of each built-in
// year of `calendar` from its calendar's notices (data/calendars.txt's
// notices=), for --ics; the first part of a stack that lists them dates a
// year.
void DateBuiltInYears(WorkCalendar& calendar);

// Returns: the law of the built-in calendar `name` names (its first, when
// stacked: "cn+acme" is cn's), or none for any other name. A file read
// alone takes the law of the calendar it adds to: cn-2028.json is cn's.
HolidayLaw BuiltInLaw(std::string_view name);

// What a calendar file holds: the calendar it adds to, and its years.
struct CalendarFile {
  std::string path;
  std::string calendar;
  std::vector<CalendarYear> years;  // rising
};

// A file read, or why it cannot be used.
struct CalendarFileResult {
  CalendarFile file;
  std::optional<FileProblem> problem;  // nothing when read
};

// Returns: `text` with ASCII capitals made small: calendar names are lower
// case, and case does not count in naming one.
std::string LowerCase(std::string_view text);

// What a calendar file's name says: the calendar it adds to, and its form.
struct CalendarFileName {
  std::string calendar;  // in lower case
  bool json = false;     // holiday-cn's JSON; else our CSV
  friend bool operator==(const CalendarFileName&, const CalendarFileName&) = default;
};

// Returns: what `file_name` (no folder) says by kCalendarFileNameRule, or
// nothing when it is no calendar file's name: the calendar is the name up
// to the first "-" or ".", in lower case, so that "CN-2028.JSON" adds to
// "cn" and "acme.csv" makes "acme"; a name of digits only ("2028.json")
// adds to "cn"; the form is the extension, ".csv" or ".json".
std::optional<CalendarFileName> ParseCalendarFileName(std::string_view file_name);

// A changed day as a calendar's rows give it: a CSV file's line, or a
// database table's row.
struct CalendarRow {
  CivilDate date;
  bool off = false;
  std::string name;  // the holiday's, as the rows give it
};

// Returns: the years `rows` give (any order, each day once), each row in
// the year whose schedule it belongs to: its date's year, except a row from
// 25 to 31 December when there are rows in the next year, which is that
// year's New Year holiday. Each year's source is `source`.
std::vector<CalendarYear> CalendarYearsOf(const std::vector<CalendarRow>& rows,
                                          std::string_view source);

// Reads a calendar file's bytes, by the name's extension:
// - ".json": holiday-cn's yearly file, {"year": Y, "days": [{"name": ...,
//   "date": "YYYY-MM-DD", "isOffDay": true}, ...]}; the file's year is Y;
// - anything else: CSV lines date,name,off (off 1 for a day off, 0 for a
//   worked day), a "date,name,off" header optional, with or without a BOM,
//   LF or CRLF. A row belongs to its date's year, except a row in 25-31
//   December when the file has rows in the next year: the next year's New
//   Year holiday. The file's years are the years its rows belong to.
// `path` names the file in errors; `file_name` is its last part.
CalendarFileResult ReadCalendarFile(std::string_view path, std::string_view bytes);

// Reads holiday-cn's yearly JSON as ReadCalendarFile reads a ".json" file,
// whatever `path` is called; the calendar is left for the caller to name.
// The JSON parser is the platform's: RapidJSON on a desktop
// (holiday_cn_json.cc), the browser's JSON.parse on the page (web/).
CalendarFileResult ReadHolidayCnJson(std::string_view path, std::string_view bytes);

// holiday-cn's format, read from a JSON parser's events in document order:
// the format's rules, whichever parser reads the file, so that every
// platform finds the same days and the same problems. Each event returns
// false once a problem is found: the caller stops there and calls Finish,
// which reports it.
class HolidayCnReader {
 public:
  // What a value is, as a JSON parser tells it.
  enum class Kind { kObject, kArray, kString, kNumber, kTrue, kFalse, kNull };

  bool StartObject();
  bool EndObject();
  bool StartArray();
  bool EndArray();
  bool Key(std::string_view key);
  // A value that is neither an object nor an array, `written` as the file
  // gives it: a string's text, a number's digits ("2028", not "2028.0").
  bool Scalar(Kind kind, std::string_view written = {});

  // Returns: the file at `path` as read, its year and days, or the first
  // problem found: one an event returned false for, else, from a parser
  // that found the file is no JSON, `syntax_line` (from 1) and the parser's
  // own code for what it found (FileProblem::Kind::kSyntax).
  CalendarFileResult Finish(std::string_view path, std::optional<std::size_t> syntax_line = {},
                            int syntax_code = 0) &&;

 private:
  bool Value(Kind kind, std::string_view written);
  bool TopMember(Kind kind, std::string_view written);
  bool DayMember(Kind kind, std::string_view written);
  bool EndDay();
  bool Fail(FileProblem::Kind kind, std::string_view about = {});
  bool FailDay(FileProblem::Kind kind, std::string_view about = {});

  // A day of "days" as far as it has been read.
  struct Day {
    std::optional<CivilDate> date;
    std::optional<bool> off;
    std::string name;
    bool named = false;  // "name" met, whatever its value
  };

  std::optional<std::int32_t> year_;
  bool has_days_ = false;
  std::vector<CalendarRow> rows_;
  std::optional<FileProblem> problem_;  // the first one, which stopped the reading (no path)
  int depth_ = 0;                       // 1 in the top object, 2 in "days", 3 in a day
  bool in_days_ = false;
  std::string key_;
  Day day_;
};

}  // namespace kelvaro
