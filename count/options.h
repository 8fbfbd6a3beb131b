#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answers.h"
#include "day_span.h"
#include "weekend.h"

namespace kelvaro {

// kelvaro-count's options, read by one table (options.cc): each option's
// name, its argument, its lines of --help, what it selects (a format, a
// count, or a run of another kind) and the options it does not go with.
// --help is written from the table, and the bash completion lists what
// --help lists.

// What a command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  Answer answer = Answer::kCount;
  bool answer_chosen = false;          // --ymd, --weeks or --json
  SpanCount count = SpanCount::kDays;  // what Answer::kCount prints
  bool both_ends = false;
  bool workdays = false;
  // --statutory or --rest: the days counted by a calendar besides --workdays.
  std::optional<SpanCount> by_calendar;
  bool day = false;      // --day: describe dates
  bool ics = false;      // --ics: write a calendar's years as iCalendar
  std::string calendar;  // --workdays=NAME, --statutory=NAME, ...; --deadline's cn
  Weekend weekend;
  bool weekend_given = false;  // --weekend
  std::vector<std::string> calendar_files;
  bool list_calendars = false;
  std::optional<std::string> add;       // --add's N
  std::optional<std::string> deadline;  // --deadline's PERIOD
  std::vector<std::string> operands;
};

// A usage problem: the lines for standard error.
struct UsageError {
  explicit UsageError(std::string line) : lines{std::move(line)} {}
  explicit UsageError(std::vector<std::string> all) : lines(std::move(all)) {}
  std::vector<std::string> lines;
};

// Reads `args` (without the program's name) into `options` with
// getopt_long, as GNU tools do: bundled short options (-bw), --opt=value,
// unique abbreviations, and -- before operands; then checks that the
// options go together and the operands fit them.
// Returns: the first problem found, or nothing.
std::optional<UsageError> ParseOptions(const std::vector<std::string>& args, Options& options);

// Returns: the text of --help.
const std::string& UsageText();

}  // namespace kelvaro
