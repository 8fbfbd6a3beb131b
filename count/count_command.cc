#include "count_command.h"

#include <getopt.h>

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

namespace {

// The user's calendar folder, as --help names it on the platform it runs on.
#ifdef _WIN32
#define KELVARO_CALENDAR_FOLDER_HELP "(%APPDATA%\\Kelvaro\\calendars)"
#else
#define KELVARO_CALENDAR_FOLDER_HELP \
  "($XDG_DATA_HOME/kelvaro/calendars, by default\n~/.local/share/kelvaro/calendars)"
#endif

constexpr std::string_view kUsage =
    "Usage: kelvaro-count [OPTION]... [--] START END\n"
    "  or:  kelvaro-count [OPTION]...              (pairs from standard input)\n"
    "  or:  kelvaro-count [--workdays[=NAME]] --add=N DATE\n"
    "  or:  kelvaro-count --deadline=PERIOD DATE\n"
    "  or:  kelvaro-count --day[=NAME] [DATE]...     (dates from standard input)\n"
    "  or:  kelvaro-count --ics[=NAME] YEAR[-YEAR]\n"
    "  or:  kelvaro-count --list-calendars\n"
    "Counts the days from START to END (START counted, END not). Dates are\n"
    "YYYYMMDD or YYYY-MM-DD, or today.\n"
    "\n"
    "  -b, --both-ends        count END too: in the count, --ymd, --weeks and\n"
    "                         the working days\n"
    "  -w, --workdays         count working days: the days outside the weekend\n"
    "      --workdays=NAME    count working days by the calendar NAME: cn is China's\n"
    "                         State Council holiday schedule, xshg its stock\n"
    "                         exchanges' trading days; cn+acme puts acme's days on\n"
    "                         top of cn's\n"
    "      --statutory[=NAME] count China's statutory holidays by the calendar NAME\n"
    "                         (default cn): the days off the law names\n"
    "      --rest[=NAME]      count the rest days by the calendar NAME (default cn):\n"
    "                         the days off that are not statutory\n"
    "      --day[=NAME]       describe each DATE by the calendar NAME (default cn):\n"
    "                         weekday, kind, holiday, lunar date and solar term\n"
    "      --ics[=NAME]       write the calendar NAME (default cn) over YEAR or\n"
    "                         FIRST-LAST as iCalendar: its days off and make-up days\n"
    "      --weekend=DAYS     the weekend, a comma list of mon ... sun, or none\n"
    "                         (default: sat,sun)\n"
    "      --calendar=FILE    add a calendar file's years (may be repeated)\n"
    "      --list-calendars   print each calendar, its years and their sources\n"
    "  -y, --ymd              print years, months and days: Y M D\n"
    "      --weeks            print weeks and days: W D\n"
    "  -j, --json             print everything as one JSON object a pair (its keys:\n"
    "                         see the manual, kelvaro-count(1)); with -b every count\n"
    "                         in it counts END too\n"
    "  -a, --add=N DATE       print the date N days (working days with --workdays)\n"
    "                         after DATE; N may be negative\n"
    "      --deadline=PERIOD DATE  print the last day of a legal period from DATE\n"
    "                         by China's Civil Code: PERIOD is N days (15 or 15d),\n"
    "                         months (2m) or years (1y); an end on a day off moves\n"
    "                         to the next working day by cn\n"
    "  -h, --help             print this help and exit\n"
    "  -V, --version          print the version and the schedule's years, and exit\n"
    "\n"
    "Options may be abbreviated while they stay unique (--both). A date with a\n"
    "negative year starts with '-': put -- before the dates, as in\n"
    "  kelvaro-count -- -001-01-01 0001-01-01\n"
    "\n"
    "With no dates, reads one pair a line from standard input (a tab or a comma\n"
    "between them, or else spaces; spaces and tabs around them do not count) and\n"
    "answers each line on a line of its own: a blank line with a blank line, a\n"
    "pair it cannot count with \"error: \" and its reason.\n"
    "\n"
    "A calendar file is named after its calendar: NAME.csv or NAME-ANYTHING.csv\n"
    "holds lines of date,name,off (off 1 for a day off, 0 for a worked day),\n"
    "NAME.json or NAME-ANYTHING.json holiday-cn's yearly JSON, and YEAR.json\n"
    "(holiday-cn's own name) is cn's. NAME is ASCII letters, digits and _, and\n"
    "case does not count. A file's years replace those years of its calendar.\n"
    "The files of the calendars a run counts by in the user's calendar "
    "folder\n" KELVARO_CALENDAR_FOLDER_HELP
    " are read too;\nother names there are passed over.\n"
    "\n"
    "A date's problem is the window's own notice, in Chinese as the window shows\n"
    "it; every other message is English.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if a date could not be counted or a\n"
    "read or write failed, 2 for a usage error.\n";

// Each answer a run of its own.
constexpr std::string_view kOneAnswer =
    "--ymd, --weeks, --workdays, --statutory, --rest and --json are each a run of their own";

struct Options {
  bool help = false;
  bool version = false;
  Answer answer = Answer::kCount;
  bool answer_chosen = false;
  SpanCount count = SpanCount::kDays;  // what Answer::kCount prints
  bool both_ends = false;
  bool workdays = false;
  // --statutory or --rest: the days counted by a calendar besides --workdays.
  std::optional<SpanCount> by_calendar;
  bool day = false;      // --day: describe dates
  bool ics = false;      // --ics: write a calendar's years as iCalendar
  std::string calendar;  // --workdays=NAME, --statutory=NAME, --rest=NAME
  Weekend weekend;
  std::vector<std::string> calendar_files;
  bool list_calendars = false;
  std::optional<std::string> add;       // --add's N
  std::optional<std::string> deadline;  // --deadline's PERIOD
  bool weekend_given = false;           // --weekend
  std::vector<std::string> operands;
};

// A usage problem: the lines for standard error.
struct UsageError {
  explicit UsageError(std::string line) : lines{std::move(line)} {}
  explicit UsageError(std::vector<std::string> all) : lines(std::move(all)) {}
  std::vector<std::string> lines;
};

std::optional<UsageError> Choose(Options& options, Answer answer) {
  if (options.answer_chosen && options.answer != answer) {
    return UsageError{std::string(kOneAnswer)};
  }
  options.answer = answer;
  options.answer_chosen = true;
  return std::nullopt;
}

// The long options that have no short one.
enum : int {
  kWeeks = 256,
  kWeekend,
  kCalendar,
  kListCalendars,
  kStatutory,
  kRest,
  kDay,
  kIcs,
  kDeadline
};

constexpr option kLongOptions[] = {
    {"both-ends", no_argument, nullptr, 'b'},
    {"workdays", optional_argument, nullptr, 'w'},
    {"statutory", optional_argument, nullptr, kStatutory},
    {"rest", optional_argument, nullptr, kRest},
    {"day", optional_argument, nullptr, kDay},
    {"ics", optional_argument, nullptr, kIcs},
    {"weekend", required_argument, nullptr, kWeekend},
    {"calendar", required_argument, nullptr, kCalendar},
    {"list-calendars", no_argument, nullptr, kListCalendars},
    {"ymd", no_argument, nullptr, 'y'},
    {"weeks", no_argument, nullptr, kWeeks},
    {"json", no_argument, nullptr, 'j'},
    {"add", required_argument, nullptr, 'a'},
    {"deadline", required_argument, nullptr, kDeadline},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Whether `text` reads as a calendar's name ("cn", "cn+acme") rather than a
// date: what a user meant who wrote --workdays cn.
bool LooksLikeCalendar(std::string_view text) {
  return text != "today" && !text.empty() &&
         text.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+") ==
             std::string_view::npos &&
         text.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") !=
             std::string_view::npos;
}

// Reads the options with getopt_long, as GNU tools do: bundled short options
// (-bw), --opt=value, unique abbreviations, and -- before operands.
std::optional<UsageError> Parse(const std::vector<std::string>& args, Options& options) {
  // getopt_long permutes its array: a copy of the arguments, program first.
  std::vector<std::string> storage = {"kelvaro-count"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());
  // Its messages stay ours (glibc and mingw-w64 word theirs apart), and each
  // parse starts afresh.
  opterr = 0;
  optind = 0;
  for (;;) {
    const int at = optind == 0 ? 1 : optind;  // the argument being read
    const int c = getopt_long(argc, argv.data(), ":bwyja:hV", kLongOptions, nullptr);
    if (c == -1) break;
    std::optional<UsageError> error;
    switch (c) {
      case 'b':
        options.both_ends = true;
        break;
      case 'w':
        options.workdays = true;
        if (optarg != nullptr) {
          options.calendar = optarg;
          if (options.calendar.empty()) error = UsageError{"--workdays= needs a calendar's name"};
        } else if (optind < argc && LooksLikeCalendar(argv[static_cast<std::size_t>(optind)])) {
          error = UsageError{"--workdays takes its calendar after '=': write --workdays=" +
                             std::string(argv[static_cast<std::size_t>(optind)])};
        }
        break;
      case kStatutory:
      case kRest: {
        // By the calendar named, cn when none is.
        const SpanCount count = c == kStatutory ? SpanCount::kStatutoryDays : SpanCount::kRestDays;
        if (options.by_calendar && *options.by_calendar != count) {
          error = UsageError{std::string(kOneAnswer)};
        }
        options.by_calendar = count;
        if (optarg != nullptr && *optarg == '\0') {
          error = UsageError{std::string(c == kStatutory ? "--statutory" : "--rest") +
                             "= needs a calendar's name"};
        }
        if (options.calendar.empty() || optarg != nullptr) {
          options.calendar = optarg != nullptr ? optarg : "cn";
        }
        break;
      }
      case kIcs:
      case kDay:
        (c == kDay ? options.day : options.ics) = true;
        if (optarg != nullptr && *optarg == '\0') {
          error =
              UsageError{std::string(c == kDay ? "--day" : "--ics") + "= needs a calendar's name"};
        }
        if (options.calendar.empty() || optarg != nullptr) {
          options.calendar = optarg != nullptr ? optarg : "cn";
        }
        break;
      case kWeekend:
        options.weekend_given = true;
        if (const std::optional<Weekend> weekend = Weekend::Parse(optarg)) {
          options.weekend = *weekend;
        } else if (*optarg == '\0') {
          error = UsageError{
              "--weekend= needs its days: a comma list of mon, tue, wed, thu, fri, sat, sun, "
              "or none for a week with no weekend"};
        } else {
          error = UsageError{
              "--weekend takes a comma list of mon, tue, wed, thu, fri, sat, sun, not all "
              "seven, or none: " +
              std::string(optarg)};
        }
        break;
      case kCalendar:
        options.calendar_files.emplace_back(optarg);
        break;
      case kListCalendars:
        options.list_calendars = true;
        break;
      case 'y':
        error = Choose(options, Answer::kYmd);
        break;
      case kWeeks:
        error = Choose(options, Answer::kWeeks);
        break;
      case 'j':
        error = Choose(options, Answer::kJson);
        break;
      case 'a':
        options.add = optarg;
        break;
      case kDeadline:
        options.deadline = optarg;
        break;
      case 'h':
        options.help = true;
        return std::nullopt;
      case 'V':
        options.version = true;
        return std::nullopt;
      case ':':
        error = UsageError{"option " + std::string(argv[static_cast<std::size_t>(at)]) +
                           " needs a value"};
        break;
      default: {
        // An unknown option, or an abbreviation that fits more than one.
        const std::string arg = argv[static_cast<std::size_t>(at)];
        error = UsageError{(arg.starts_with("--")
                                ? "unknown or ambiguous option " + arg.substr(0, arg.find('='))
                                : "unknown option -" + std::string(1, static_cast<char>(optopt))) +
                           (arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9'
                                ? " (a date with a negative year goes after --)"
                                : "")};
        break;
      }
    }
    if (error) return error;
  }
  for (int i = optind; i < argc; ++i)
    options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);

  if (options.list_calendars) return std::nullopt;
  if (options.deadline) {
    // The law's days of rest are cn's and the ordinary weekend's alone.
    if (options.workdays || options.by_calendar || options.add || options.day || options.ics ||
        options.answer_chosen || options.both_ends || options.weekend_given) {
      return UsageError{"--deadline takes only --calendar: a legal period counts by cn"};
    }
    if (options.operands.size() != 1) return UsageError{"--deadline takes PERIOD and one DATE"};
    options.calendar = kDeadlineCalendar;
    return std::nullopt;
  }
  if (options.workdays && options.answer != Answer::kJson) {
    if (options.answer_chosen && !options.add) {
      return UsageError{std::string(kOneAnswer)};
    }
    if (!options.add) options.count = SpanCount::kWorkdays;
  }
  if (options.ics) {
    if (options.day || options.workdays || options.by_calendar || options.add ||
        options.answer_chosen || options.both_ends) {
      return UsageError{"--ics takes only --weekend and --calendar"};
    }
    if (options.operands.size() != 1) return UsageError{"--ics takes one YEAR or YEAR-YEAR"};
    return std::nullopt;
  }
  if (options.day) {
    // Dates described: any number of them, or a date a line from standard input.
    if (options.workdays || options.by_calendar || options.add ||
        (options.answer_chosen && options.answer != Answer::kJson)) {
      return UsageError{"--day takes only --json, --weekend and --calendar"};
    }
    return std::nullopt;
  }
  if (options.by_calendar && options.answer != Answer::kJson) {
    if (options.answer_chosen || options.workdays) return UsageError{std::string(kOneAnswer)};
    options.count = *options.by_calendar;
  }
  if (options.add && options.by_calendar) {
    return UsageError{"--add takes no --statutory or --rest"};
  }
  if (options.add) {
    if (options.answer_chosen) return UsageError{"--add takes no --json, --ymd or --weeks"};
    if (options.both_ends) return UsageError{"--add takes no --both-ends"};
    if (options.operands.size() != 1) return UsageError{"--add takes N and one DATE"};
  } else if (options.operands.size() == 1 && options.operands[0] != "-") {
    return UsageError{"two dates, or none (or -) to read pairs from standard input"};
  } else if (options.operands.size() > 2) {
    return UsageError{"too many dates"};
  }
  return std::nullopt;
}

// The calendars a run counts by, read once the run needs one: the built-in
// ones, the user's folder (whose bad files are named and left out) and each
// --calendar file (whose problems are usage errors).
struct Calendars {
  CalendarSet set;
  std::vector<FileProblem> folder_problems;
};

std::optional<UsageError> LoadCalendars(const Options& options, const CountContext& context,
                                        Calendars& calendars) {
  // Only the files of the calendars the run counts by: --list-calendars
  // lists every one, --json counts by cn too.
  std::optional<std::vector<std::string>> only;
  if (!options.list_calendars) {
    only.emplace();
    if (!options.calendar.empty()) only = StackedNames(options.calendar);
    if (options.answer == Answer::kJson) only->emplace_back("cn");
  }
  UserCalendars user = LoadUserCalendars(context.calendar_folder, std::move(only));
  calendars.set = std::move(user.calendars);
  calendars.folder_problems = std::move(user.problems);
  std::vector<CalendarFile> files;
  for (const std::string& path : options.calendar_files) {
    CalendarFileResult read = LoadCalendarFile(path);
    if (read.problem) return UsageError{read.problem->English()};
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
// would go (none can give a year past the tool's).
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
  const bool fileable = InToolYears(years.front().first) && InToolYears(years.back().last);
  std::vector<std::string> lines = {
      NoScheduleText(name, years),
      "by the weekend (" + options.weekend.Text() + ") alone: " + by_weekend,
      fileable ? "a file for each such year goes in " + folder + ", as " + name + "-" + year +
                     ".json (holiday-cn's format) or " + name + "-" + year + ".csv"
               : "no calendar file gives years outside " + std::string(kToolYearRange)};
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
  out << IcsText(calendar, *rules.asked, years->first, years->last);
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
  std::optional<UsageError> error = Parse(args, options);
  if (!error && options.help) {
    out << kUsage;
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
  if (!error && needs_calendars) error = LoadCalendars(options, context, calendars.emplace());
  if (!error && !options.calendar.empty()) {
    if (const std::optional<WorkCalendar> calendar = calendars->set.Find(options.calendar)) {
      rules.asked.emplace(*calendar, options.weekend);
    } else {
      error = UsageError{"no calendar " + options.calendar + "; see --list-calendars"};
    }
  }
  if (error) {
    SayLines(err, error->lines);
    err << "Try 'kelvaro-count --help'.\n";
    return kExitUsage;
  }
  if (calendars) {
    for (const FileProblem& problem : calendars->folder_problems) {
      Say(err, "left out: " + problem.English());
    }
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
