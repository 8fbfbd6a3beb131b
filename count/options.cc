#include "options.h"

#include <getopt.h>

#include <cstdint>
#include <initializer_list>

#include "date_move.h"

namespace kelvaro {

namespace {

// The user's calendar folder, as --help names it on the platform it runs on.
#ifdef _WIN32
#define KELVARO_CALENDAR_FOLDER_HELP "(%APPDATA%\\Kelvaro\\calendars)"
#else
#define KELVARO_CALENDAR_FOLDER_HELP \
  "($XDG_DATA_HOME/kelvaro/calendars, by default\n~/.local/share/kelvaro/calendars)"
#endif

constexpr std::string_view kUsageHead =
    "Usage: kelvaro-count [OPTION]... [--] START END\n"
    "  or:  kelvaro-count [OPTION]...              (pairs from standard input)\n"
    "  or:  kelvaro-count [--workdays[=NAME]] --add=N DATE\n"
    "  or:  kelvaro-count --deadline=PERIOD DATE\n"
    "  or:  kelvaro-count --day[=NAME] [DATE]...     (dates from standard input)\n"
    "  or:  kelvaro-count --ics[=NAME] YEAR[-YEAR]\n"
    "  or:  kelvaro-count --list-calendars\n"
    "Counts the days from START to END (START counted, END not). Dates are\n"
    "YYYYMMDD or YYYY-MM-DD, or today.\n"
    "\n";

constexpr std::string_view kUsageTail =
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

// The options, in --help's order.
enum class Id : std::uint8_t {
  kBothEnds,
  kWorkdays,
  kStatutory,
  kRest,
  kDay,
  kIcs,
  kWeekend,
  kCalendar,
  kListCalendars,
  kYmd,
  kWeeks,
  kJson,
  kAdd,
  kDeadline,
  kHelp,
  kVersion,
};

// Options as a set, a bit each.
using Set = std::uint32_t;
constexpr Set Of(std::initializer_list<Id> ids) {
  Set set = 0;
  for (const Id id : ids) set |= Set{1} << static_cast<int>(id);
  return set;
}
constexpr Set kAll = ~Set{0};

// Options that a given option does not go with, and what is said of them.
struct NotWith {
  Set options = 0;
  std::string_view message;
};

struct Row {
  Id id;
  const char* name;
  char short_name;  // 0 for none
  int argument;     // getopt's no_argument, optional_argument, required_argument
  // What it selects: a format of the answer, or a count to answer.
  std::optional<Answer> answer;
  std::optional<SpanCount> count;
  std::string_view help;  // its lines of --help
  NotWith not_with[3];    // checked in turn, after the line is read
};

// A row a line or two, as a table reads.
// clang-format off
constexpr Row kTable[] = {
    {Id::kBothEnds, "both-ends", 'b', no_argument, {}, {},
     "  -b, --both-ends        count END too: in the count, --ymd, --weeks and\n"
     "                         the working days\n",
     {}},
    {Id::kWorkdays, "workdays", 'w', optional_argument, {}, SpanCount::kWorkdays,
     "  -w, --workdays         count working days: the days outside the weekend\n"
     "      --workdays=NAME    count working days by the calendar NAME: cn is China's\n"
     "                         State Council holiday schedule, xshg its stock\n"
     "                         exchanges' trading days; cn+acme puts acme's days on\n"
     "                         top of cn's\n",
     {}},
    {Id::kStatutory, "statutory", 0, optional_argument, {}, SpanCount::kStatutoryDays,
     "      --statutory[=NAME] count China's statutory holidays by the calendar NAME\n"
     "                         (default cn): the days off the law names\n",
     {}},
    {Id::kRest, "rest", 0, optional_argument, {}, SpanCount::kRestDays,
     "      --rest[=NAME]      count the rest days by the calendar NAME (default cn):\n"
     "                         the days off that are not statutory\n",
     {}},
    {Id::kDay, "day", 0, optional_argument, {}, {},
     "      --day[=NAME]       describe each DATE by the calendar NAME (default cn):\n"
     "                         weekday, kind, holiday, lunar date and solar term\n",
     {{Of({Id::kWorkdays, Id::kStatutory, Id::kRest, Id::kAdd, Id::kYmd, Id::kWeeks}),
       "--day takes only --json, --weekend and --calendar"}}},
    {Id::kIcs, "ics", 0, optional_argument, {}, {},
     "      --ics[=NAME]       write the calendar NAME (default cn) over YEAR or\n"
     "                         FIRST-LAST as iCalendar: its days off and make-up days\n",
     {{Of({Id::kDay, Id::kWorkdays, Id::kStatutory, Id::kRest, Id::kAdd, Id::kYmd, Id::kWeeks,
           Id::kJson, Id::kBothEnds}),
       "--ics takes only --weekend and --calendar"}}},
    {Id::kWeekend, "weekend", 0, required_argument, {}, {},
     "      --weekend=DAYS     the weekend, a comma list of mon ... sun, or none\n"
     "                         (default: sat,sun)\n",
     {}},
    {Id::kCalendar, "calendar", 0, required_argument, {}, {},
     "      --calendar=FILE    add a calendar file's years (may be repeated)\n",
     {}},
    {Id::kListCalendars, "list-calendars", 0, no_argument, {}, {},
     "      --list-calendars   print each calendar, its years and their sources\n",
     {}},
    {Id::kYmd, "ymd", 'y', no_argument, Answer::kYmd, {},
     "  -y, --ymd              print years, months and days: Y M D\n",
     {}},
    {Id::kWeeks, "weeks", 0, no_argument, Answer::kWeeks, {},
     "      --weeks            print weeks and days: W D\n",
     {}},
    {Id::kJson, "json", 'j', no_argument, Answer::kJson, {},
     "  -j, --json             print everything as one JSON object a pair (its keys:\n"
     "                         see the manual, kelvaro-count(1)); with -b every count\n"
     "                         in it counts END too\n",
     {}},
    {Id::kAdd, "add", 'a', required_argument, {}, {},
     "  -a, --add=N DATE       print the date N days (working days with --workdays)\n"
     "                         after DATE; N may be negative\n",
     {{Of({Id::kStatutory, Id::kRest}), "--add takes no --statutory or --rest"},
      {Of({Id::kJson, Id::kYmd, Id::kWeeks}), "--add takes no --json, --ymd or --weeks"},
      {Of({Id::kBothEnds}), "--add takes no --both-ends"}}},
    // The law's days of rest are cn's and the ordinary weekend's alone.
    {Id::kDeadline, "deadline", 0, required_argument, {}, {},
     "      --deadline=PERIOD DATE  print the last day of a legal period from DATE\n"
     "                         by China's Civil Code: PERIOD is N days (15 or 15d),\n"
     "                         months (2m) or years (1y); an end on a day off moves\n"
     "                         to the next working day by cn\n",
     {{kAll & ~Of({Id::kDeadline, Id::kCalendar}),
       "--deadline takes only --calendar: a legal period counts by cn"}}},
    {Id::kHelp, "help", 'h', no_argument, {}, {},
     "  -h, --help             print this help and exit\n",
     {}},
    {Id::kVersion, "version", 'V', no_argument, {}, {},
     "  -V, --version          print the version and the schedule's years, and exit\n",
     {}},
};
// clang-format on

// getopt_long's value for a row: its letter, or 256 and on for the rest.
int ValueOf(const Row& row) {
  return row.short_name != 0 ? row.short_name : 256 + static_cast<int>(row.id);
}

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

// Reads one option's value into `options`: its argument `value` (null
// where none is given) and, for --workdays, the next argument `next`.
std::optional<UsageError> Apply(const Row& row, const char* value, const char* next,
                                Options& options) {
  const std::string option = "--" + std::string(row.name);
  if (row.answer) {
    options.answer = *row.answer;
    options.answer_chosen = true;
  }
  switch (row.id) {
    case Id::kBothEnds:
      options.both_ends = true;
      break;
    case Id::kWorkdays:
      options.workdays = true;
      if (value != nullptr) {
        options.calendar = value;
        if (options.calendar.empty()) return UsageError{option + "= needs a calendar's name"};
      } else if (next != nullptr && LooksLikeCalendar(next)) {
        return UsageError{"--workdays takes its calendar after '=': write --workdays=" +
                          std::string(next)};
      }
      break;
    case Id::kStatutory:
    case Id::kRest:
    case Id::kDay:
    case Id::kIcs:
      if (row.count) options.by_calendar = row.count;
      options.day |= row.id == Id::kDay;
      options.ics |= row.id == Id::kIcs;
      if (value != nullptr && *value == '\0') {
        return UsageError{option + "= needs a calendar's name"};
      }
      // By the calendar named, cn when none is.
      if (options.calendar.empty() || value != nullptr) {
        options.calendar = value != nullptr ? value : "cn";
      }
      break;
    case Id::kWeekend:
      options.weekend_given = true;
      if (const std::optional<Weekend> weekend = Weekend::Parse(value)) {
        options.weekend = *weekend;
      } else if (*value == '\0') {
        return UsageError{
            "--weekend= needs its days: a comma list of mon, tue, wed, thu, fri, sat, sun, "
            "or none for a week with no weekend"};
      } else {
        return UsageError{
            "--weekend takes a comma list of mon, tue, wed, thu, fri, sat, sun, not all "
            "seven, or none: " +
            std::string(value)};
      }
      break;
    case Id::kCalendar:
      options.calendar_files.emplace_back(value);
      break;
    case Id::kListCalendars:
      options.list_calendars = true;
      break;
    case Id::kAdd:
      options.add = value;
      break;
    case Id::kDeadline:
      options.deadline = value;
      break;
    case Id::kHelp:
      options.help = true;
      break;
    case Id::kVersion:
      options.version = true;
      break;
    default:
      break;  // a row that only selects: its answer or count, read above and after
  }
  return std::nullopt;
}

// Checks that the options `given` go together, by the table, and chooses
// what a plain count prints.
std::optional<UsageError> CheckTogether(Set given, Options& options) {
  for (const Row& row : kTable) {
    if ((given & Of({row.id})) == 0) continue;
    for (const NotWith& rule : row.not_with) {
      if ((given & rule.options) != 0) return UsageError{std::string(rule.message)};
    }
  }
  // One answer a run: a format, or a count; --json answers every count but
  // one by --statutory and --rest both, and with --add, --workdays says how
  // the date moves.
  int answers = 0;
  for (const Row& row : kTable) {
    if ((given & Of({row.id})) == 0) continue;
    if (row.answer) ++answers;
    if (row.count && options.answer != Answer::kJson && !(row.id == Id::kWorkdays && options.add)) {
      ++answers;
      options.count = *row.count;
    }
  }
  if (answers > 1 || (given & Of({Id::kStatutory, Id::kRest})) == Of({Id::kStatutory, Id::kRest})) {
    return UsageError{std::string(kOneAnswer)};
  }
  return std::nullopt;
}

// Checks that the operands fit the run the options ask for.
std::optional<UsageError> CheckOperands(const Options& options) {
  const std::size_t n = options.operands.size();
  if (options.deadline) {
    return n == 1 ? std::nullopt
                  : std::optional(UsageError{"--deadline takes PERIOD and one DATE"});
  }
  if (options.ics) {
    return n == 1 ? std::nullopt : std::optional(UsageError{"--ics takes one YEAR or YEAR-YEAR"});
  }
  if (options.day) return std::nullopt;  // any number, or a date a line from standard input
  if (options.add) {
    return n == 1 ? std::nullopt : std::optional(UsageError{"--add takes N and one DATE"});
  }
  if (n == 1 && options.operands[0] != "-") {
    return UsageError{"two dates, or none (or -) to read pairs from standard input"};
  }
  if (n > 2) return UsageError{"too many dates"};
  return std::nullopt;
}

}  // namespace

std::optional<UsageError> ParseOptions(const std::vector<std::string>& args, Options& options) {
  static const std::vector<option> long_options = [] {
    std::vector<option> all;
    for (const Row& row : kTable) all.push_back({row.name, row.argument, nullptr, ValueOf(row)});
    all.push_back({nullptr, 0, nullptr, 0});
    return all;
  }();
  // ':' first: a missing value is told apart from an unknown option.
  static const std::string short_options = [] {
    std::string letters = ":";
    for (const Row& row : kTable) {
      if (row.short_name == 0) continue;
      letters += row.short_name;
      if (row.argument == required_argument) letters += ':';
    }
    return letters;
  }();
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
  Set given = 0;
  for (;;) {
    const int at = optind == 0 ? 1 : optind;  // the argument being read
    const int c =
        getopt_long(argc, argv.data(), short_options.c_str(), long_options.data(), nullptr);
    if (c == -1) break;
    const std::string arg = argv[static_cast<std::size_t>(at)];
    if (c == ':') return UsageError{"option " + arg + " needs a value"};
    const Row* row = nullptr;
    for (const Row& r : kTable) row = ValueOf(r) == c ? &r : row;
    if (row == nullptr) {
      // An unknown option, or an abbreviation that fits more than one.
      return UsageError{(arg.starts_with("--")
                             ? "unknown or ambiguous option " + arg.substr(0, arg.find('='))
                             : "unknown option -" + std::string(1, static_cast<char>(optopt))) +
                        (arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9'
                             ? " (a date with a negative year goes after --)"
                             : "")};
    }
    const char* next = optind < argc ? argv[static_cast<std::size_t>(optind)] : nullptr;
    if (std::optional<UsageError> error = Apply(*row, optarg, next, options)) return error;
    if (options.help || options.version) return std::nullopt;
    given |= Of({row->id});
  }
  for (int i = optind; i < argc; ++i)
    options.operands.emplace_back(argv[static_cast<std::size_t>(i)]);

  if (options.list_calendars) return std::nullopt;
  if (std::optional<UsageError> error = CheckTogether(given, options)) return error;
  if (options.deadline) options.calendar = kDeadlineCalendar;
  return CheckOperands(options);
}

const std::string& UsageText() {
  static const std::string usage = [] {
    std::string text(kUsageHead);
    for (const Row& row : kTable) text += row.help;
    return text + std::string(kUsageTail);
  }();
  return usage;
}

}  // namespace kelvaro
