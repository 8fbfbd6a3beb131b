#include "count_command.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "answers.h"
#include "calendar_folder.h"
#include "calendar_listing.h"
#include "calendar_set.h"
#include "count_io.h"
#include "date_move.h"
#include "day_span.h"
#include "exception.h"
#include "ics.h"
#include "messages.h"
#include "normalize_date.h"
#include "notices.h"
#include "options.h"

namespace kelvaro {

namespace {

// The calendars a run counts by, read once the run needs one: the built-in
// ones, the user's folder (whose bad files are named and left out) and each
// --calendar file (whose problems are usage errors).
struct Calendars {
  CalendarSet set;
  std::vector<FileProblem> folder_problems;
  std::vector<LawFinding> findings;  // the folder's files' and --calendar's
};

// Loads the calendars into `loaded`.
std::optional<UsageError> LoadCalendars(const Options& options, const CountContext& context,
                                        std::optional<Calendars>& loaded) {
  // Only the files of the calendars the run counts by: --list-calendars
  // lists every one, --json counts by cn too.
  std::optional<std::vector<std::string>> only;
  if (!options.list_calendars) {
    only.emplace();
    if (!options.calendar.empty()) only = StackedNames(options.calendar);
    if (options.answer == Answer::kJson) only->emplace_back("cn");
  }
  UserCalendars user = LoadUserCalendars(context.calendar_folder, std::move(only));
  Calendars& calendars = loaded.emplace(
      Calendars{std::move(user.calendars), std::move(user.problems), std::move(user.findings)});
  std::vector<CalendarFile> files;
  for (const std::string& path : options.calendar_files) {
    CalendarFileResult read = LoadCalendarFile(path);
    if (read.problem) return UsageError{read.problem->English()};
    for (LawFinding& finding : CheckAgainstLaw(read.file)) {
      calendars.findings.push_back(std::move(finding));
    }
    files.push_back(std::move(read.file));
  }
  if (const std::vector<FileProblem> conflicts = calendars.set.Add(std::move(files));
      !conflicts.empty()) {
    std::vector<std::string> lines;
    for (const FileProblem& conflict : conflicts) lines.push_back(conflict.English());
    return UsageError{std::move(lines)};
  }
  return std::nullopt;
}

// The years of --ics: YEAR or FIRST-LAST, rising, within the tool's.
std::optional<YearRun> ParseYears(std::string_view text) {
  const auto read = [](std::string_view part, std::int32_t& year) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), year);
    return !part.empty() && error == std::errc() && end == part.data() + part.size() &&
           InToolYears(year);
  };
  const std::size_t dash = text.find('-', 1);
  YearRun years;
  if (!read(text.substr(0, dash), years.first)) return std::nullopt;
  years.last = years.first;
  if (dash != std::string_view::npos && !read(text.substr(dash + 1), years.last)) {
    return std::nullopt;
  }
  if (years.last < years.first) return std::nullopt;
  return years;
}

// What standard error says of years a calendar lacks, a line each: the
// years, what the weekend alone gives instead, and where a file for them
// would go.
std::vector<std::string> UnknownYears(const std::vector<YearRun>& years,
                                      const std::string& by_weekend, const Options& options,
                                      const CountContext& context,
                                      const std::vector<FileProblem>& left_out) {
  const std::string name = StackedNames(options.calendar).front();
  const std::string folder =
      context.calendar_folder.empty() ? "the calendar folder" : context.calendar_folder;
  const std::string year = years.front().first == years.back().last
                               ? std::to_string(years.front().first)
                               : std::string("YEAR");
  // The years lie within the tool's (a walk past them is out of range).
  std::vector<std::string> lines = {
      NoScheduleText(name, years),
      "by the weekend (" + options.weekend.Text() + ") alone: " + by_weekend,
      "a file for each such year goes in " + folder + ", as " + name + "-" + year +
          ".json (holiday-cn's format) or " + name + "-" + year + ".csv"};
  // A file of the calendar already in the folder but left out may be where
  // the years were meant to come from: say so, not only where a file goes.
  for (const FileProblem& problem : left_out) {
    const std::string_view path = problem.path;
    if (context.calendar_folder.empty() || !path.starts_with(context.calendar_folder)) continue;
    const std::string file(path.substr(context.calendar_folder.size() + 1));
    if (const std::optional<CalendarFileName> parsed = ParseCalendarFileName(file);
        parsed && parsed->calendar == name) {
      lines.push_back("the folder's " + file +
                      " could not be used (left out, above): " + "mended, it may give those years");
    }
  }
  return lines;
}

// Writes the calendar asked for as iCalendar over the years of the one
// operand, every one of which it must cover.
int RunIcs(const Options& options, const Calendars& calendars, const AnswerRules& rules,
           std::ostream& out, std::ostream& err) {
  const std::optional<YearRun> years = ParseYears(options.operands[0]);
  if (years && (years->first < kIcsFirstYear || years->last > kIcsLastYear)) {
    Say(err, "--ics writes the years " + std::to_string(kIcsFirstYear) + " to " +
                 std::to_string(kIcsLastYear) +
                 ", whose dates iCalendar's Gregorian calendar numbers as Kelvaro does, not " +
                 options.operands[0]);
    return kExitUsage;
  }
  if (!years) {
    Say(err, "--ics takes a YEAR or FIRST-LAST from " + std::string(kToolYearRange) + ", not " +
                 options.operands[0]);
    return kExitUsage;
  }
  const WorkCalendar calendar = *calendars.set.Find(options.calendar);
  if (const std::vector<YearRun> lacking = UnknownYearsIn(
          DayNumber({years->first, 1, 1}), DayNumber({years->last + 1, 1, 1}), *rules.asked);
      !lacking.empty()) {
    Say(err, NoScheduleText(calendar.name, lacking));
    return kExitBadInput;
  }
  // A built-in year was revised on its notices, a file's when it last changed.
  WorkCalendar dated = calendar;
  DateBuiltInYears(dated);
  for (std::vector<CalendarYear>* dated_years : {&dated.years, &dated.on_top}) {
    for (CalendarYear& year : *dated_years) {
      if (!year.source.empty()) year.revised = ModifiedSeconds(year.source);
    }
  }
  out << IcsText(dated, *rules.asked, years->first, years->last);
  return kExitOk;
}

std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

// Prints the one operand's date moved: by --add's N days (working days
// with --workdays), or to the end of --deadline's period.
int RunMove(const Options& options, const AnswerRules& rules, std::ostream& out, std::ostream& err,
            const CountContext& context, const std::vector<FileProblem>& left_out) {
  Move move = options.workdays ? Move::kWorkdays : Move::kDays;
  std::int64_t n = 0;
  if (options.deadline) {
    const std::optional<Period> period = ParsePeriod(*options.deadline);
    if (!period) {
      Say(err,
          "PERIOD is a whole number of days (15 or 15d), months (2m) or years (1y), "
          "at least 1, not " +
              *options.deadline);
      return kExitUsage;
    }
    move = period->unit;
    n = period->n;
  } else {
    const std::optional<std::int64_t> count = ParseCount(*options.add);
    if (!count || *count < -10'000'000 || *count > 10'000'000) {
      Say(err, "N must be a whole number of days, -10000000 to 10000000, not " + *options.add);
      return kExitUsage;
    }
    n = *count;
  }
  const std::string today = CanonicalDateText(context.today);
  const std::string_view input = options.operands[0] == "today" ? today : options.operands[0];
  NormalizedDate date;
  try {
    date = NormalizeDate(input);
  } catch (const Exception& e) {
    Say(err, ReportText(e.Message()));
    return kExitBadInput;
  }
  if (!date.date) {
    Say(err, date.notice);
    return kExitBadInput;
  }
  const Outcome outcome = MoveDate(DayNumber(*date.date), n, move, rules.Counted());
  if (Give(outcome, Lacking::kRaise) == Given::kValue) {
    out << CanonicalDateText(DateOfDayNumber(outcome.value)) << '\n';
    return kExitOk;
  }
  if (outcome.reason == Reason::kYearsLacking) {
    SayLines(err, UnknownYears({{outcome.year, outcome.year}},
                               outcome.value != kNoStandIn
                                   ? CanonicalDateText(DateOfDayNumber(outcome.value))
                                   : std::string(kResultOutOfRangeMessage),
                               options, context, left_out));
  } else {
    Say(err, kResultOutOfRangeMessage);
  }
  return kExitBadInput;
}

std::string VersionText() {
  const std::vector<CalendarYear> years = CalendarSet().Find("cn")->years;
  return "kelvaro-count " KELVARO_VERSION
         "\n"
         "China's holiday schedule: " +
         std::to_string(years.front().year) + "-" + std::to_string(years.back().year) +
         " (holiday-cn, MIT licence)\n";
}

// The run, apart from what every run ends with; `read_error` is set when
// reading standard input failed.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const CountContext& context, int& read_error) {
  Options options;
  std::optional<UsageError> error = ParseOptions(args, options);
  if (!error && options.help) {
    out << UsageText();
    return kExitOk;
  }
  if (!error && options.version) {
    out << VersionText();
    return kExitOk;
  }
  // Calendars are read only for a run that counts by one: a plain count
  // reads no file.
  std::optional<Calendars> calendars;
  AnswerRules rules{options.answer,
                    options.count,
                    options.both_ends,
                    options.weekend,
                    WorkSchedule(options.weekend),
                    {},
                    {}};
  const bool needs_calendars = options.list_calendars || !options.calendar.empty() ||
                               !options.calendar_files.empty() || options.answer == Answer::kJson;
  if (!error && needs_calendars) error = LoadCalendars(options, context, calendars);
  if (!error && !options.calendar.empty()) {
    if (const std::optional<WorkCalendar> calendar = calendars->set.Find(options.calendar)) {
      rules.asked.emplace(*calendar, options.weekend);
    } else {
      error = UsageError{calendars->set.StackProblem(options.calendar) + "; see --list-calendars"};
    }
  }
  // The folder's files left out come first, also before a usage error: a
  // calendar whose every file was left out is "no calendar", and they say why.
  if (calendars) {
    for (const FileProblem& problem : calendars->folder_problems) {
      Say(err, "left out: " + problem.English());
    }
    // A file that goes against the law still counts: a warning.
    for (const LawFinding& finding : calendars->findings) {
      Say(err, "warning: " + finding.English());
    }
  }
  if (error) {
    SayLines(err, error->lines);
    err << "Try 'kelvaro-count --help'.\n";
    return kExitUsage;
  }
  if (options.list_calendars) {
    for (const WorkCalendar& calendar : calendars->set.All()) out << CalendarListing(calendar);
    return kExitOk;
  }
  if (options.answer == Answer::kJson) {
    rules.china.emplace(*calendars->set.Find("cn"), options.weekend);
  }
  const std::vector<FileProblem> no_problems;
  const std::vector<FileProblem>& left_out = calendars ? calendars->folder_problems : no_problems;
  if (options.add || options.deadline) return RunMove(options, rules, out, err, context, left_out);
  if (options.ics) return RunIcs(options, *calendars, rules, out, err);
  if (options.day) {
    return RunDays(*rules.asked, options.answer == Answer::kJson, options.operands, in, out,
                   CanonicalDateText(context.today), read_error);
  }
  const std::string today_text = CanonicalDateText(context.today);
  if (options.operands.size() < 2) return RunBatch(rules, in, out, today_text, read_error);
  Problem problem;
  OutputBuffer answer(out);
  if (!AnswerPair(rules, options.operands[0], options.operands[1], today_text, answer, problem)) {
    if (problem.unknown_years.empty()) {
      SayLines(err, problem.lines);
    } else {
      SayLines(err, UnknownYears(problem.unknown_years, std::to_string(problem.by_weekend), options,
                                 context, left_out));
    }
    return kExitBadInput;
  }
  answer.Append("\n");
  answer.Write();
  return problem.lines.empty() ? kExitOk : kExitBadInput;
}

}  // namespace

int RunCount(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const CountContext& context) {
  int read_error = 0;
  const int status = Run(args, in, out, err, context, read_error);
  return FinishOutput(status, read_error, out, err);
}

}  // namespace kelvaro
