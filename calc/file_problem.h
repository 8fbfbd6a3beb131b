#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvaro {

// The rule for calendar files' names, as --help words it.
inline constexpr std::string_view kCalendarFileNameRule =
    "NAME.csv or NAME-ANYTHING.csv (lines of date,name,off), NAME.json or "
    "NAME-ANYTHING.json (holiday-cn's yearly JSON), YEAR.json (holiday-cn's, for cn); "
    "NAME is ASCII letters, digits and _, and case does not count";

// The largest calendar file read: a real one is a few kilobytes a year, and
// even every day of 4,000 years fits.
inline constexpr std::size_t kMaxCalendarFileBytes = 32 << 20;

// Why a calendar file, or files that disagree, cannot be used: what was
// found and where, worded only when shown. kelvaro-count and Python, whose
// messages are English, show English(); the window and the page, which
// speak Chinese throughout, show Chinese(). A program links the wording it
// shows.
struct FileProblem {
  enum class Kind {
    kCannotBeRead,
    kNotAFile,          // a folder, a pipe or a broken link
    kNotACalendarName,  // the file's name (kCalendarFileNameRule)
    kTooLarge,          // over kMaxCalendarFileBytes
    kNoDays,
    kGivenTwice,      // `text`: a day, or "year" or "days"
    kSyntax,          // JSON that does not parse: `code`, RapidJSON's
    kNotDateNameOff,  // a CSV line
    kNotADate,        // `text`, the file's
    kNotAnOff,        // `text`, the file's
    kNotHolidayCn,    // no object with year and days
    kYearNotAYear,
    kDaysNotAList,
    kDayNotAnObject,
    kDateNotAText,
    kOffNotABool,
    kDayNotInYear,  // `text`, the day, is not in `year`
    kFilesDiffer,   // `files` give `text`'s calendar's `year` differently
  };

  std::string path;      // the file; empty for kFilesDiffer
  std::size_t line = 0;  // where the reader stopped, from 1; 0 for the file as a whole
  std::size_t day = 0;   // the day of holiday-cn's "days" it is about, from 1; 0 for none
  Kind kind = Kind::kCannotBeRead;
  std::string text;
  std::int32_t year = 0;
  int code = 0;
  std::vector<std::string> files;  // kFilesDiffer: the first few
  std::size_t file_count = 0;      // kFilesDiffer: all of them

  // Returns: a problem of `kind` with the file at `path` (on `line`, about
  // `about`); the other details as they stand.
  static FileProblem In(std::string path, Kind kind, std::size_t line = 0, std::string about = {}) {
    FileProblem problem;
    problem.path = std::move(path);
    problem.kind = kind;
    problem.line = line;
    problem.text = std::move(about);
    return problem;
  }

  // Returns: "PATH:LINE: reason", the path and the line where known.
  std::string English() const;
  // Returns: "PATH第LINE行：原因", the path and the line where known.
  std::string Chinese() const;

  friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

}  // namespace kelvaro
