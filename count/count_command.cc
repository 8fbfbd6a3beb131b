#include "count_command.h"

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "calendar_folder.h"
#include "calendar_listing.h"
#include "calendar_set.h"
#include "day_count.h"
#include "exception.h"
#include "normalize_date.h"
#include "notices.h"
#include "output_buffer.h"
#include "utf8.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kelvaro-count [OPTION]... [--] START END\n"
    "  or:  kelvaro-count [OPTION]...              (pairs from standard input)\n"
    "  or:  kelvaro-count [--workdays[=NAME]] --add=N DATE\n"
    "  or:  kelvaro-count --list-calendars\n"
    "Counts the days from START to END (START counted, END not). Dates are\n"
    "YYYYMMDD or YYYY-MM-DD, or today.\n"
    "\n"
    "  -b, --both-ends        count END too: in the count, --ymd, --weeks and\n"
    "                         the working days\n"
    "  -w, --workdays         count working days: the days outside the weekend\n"
    "      --workdays=NAME    count working days by the calendar NAME: cn is China's\n"
    "                         State Council holiday schedule; cn+acme puts acme's\n"
    "                         days on top of cn's\n"
    "      --weekend=DAYS     the weekend, a comma list of mon ... sun\n"
    "                         (default: sat,sun)\n"
    "      --calendar=FILE    add a calendar file's years (may be repeated)\n"
    "      --list-calendars   print each calendar, its years and their sources\n"
    "  -y, --ymd              print years, months and days: Y M D\n"
    "      --weeks            print weeks and days: W D\n"
    "  -j, --json             print everything as one JSON object a pair\n"
    "  -a, --add=N DATE       print the date N days (working days with --workdays)\n"
    "                         after DATE; N may be negative\n"
    "  -h, --help             print this help and exit\n"
    "  -V, --version          print the version and the schedule's years, and exit\n"
    "\n"
    "Options may be abbreviated while they stay unique (--both). A date with a\n"
    "negative year starts with '-': put -- before the dates, as in\n"
    "  kelvaro-count -- -0001-01-01 0001-01-01\n"
    "\n"
    "With no dates, reads one pair a line from standard input (a tab or a comma\n"
    "between them, or else spaces; spaces and tabs around them do not count) and\n"
    "answers each line on a line of its own: a blank line with a blank line, a\n"
    "pair it cannot count with \"error: \" and its reason.\n"
    "\n"
    "A calendar is a file named after it, NAME.csv or NAME-YEAR.json: lines of\n"
    "date,name,off (off 1 for a day off, 0 for a worked day), or holiday-cn's\n"
    "yearly JSON. Its years replace those years of the calendar. Files in the\n"
    "user's calendar folder ($XDG_DATA_HOME/kelvaro/calendars, by default\n"
    "~/.local/share/kelvaro/calendars) are read too.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if a date could not be counted or a\n"
    "read or write failed, 2 for a usage error.\n";

// Every message on standard error starts with the program's name.
constexpr std::string_view kProgram = "kelvaro-count: ";

enum class Answer { kCount, kYmd, kWeeks, kWorkdays, kJson };

struct Options {
  bool help = false;
  bool version = false;
  Answer answer = Answer::kCount;
  bool answer_chosen = false;
  bool both_ends = false;
  bool workdays = false;
  std::string calendar;  // --workdays=NAME
  Weekend weekend;
  std::vector<std::string> calendar_files;
  bool list_calendars = false;
  std::optional<std::string> add;  // --add's N
  std::vector<std::string> operands;
};

// A usage problem: the message for standard error.
struct UsageError {
  std::string message;
};

std::optional<UsageError> Choose(Options& options, Answer answer) {
  if (options.answer_chosen && options.answer != answer) {
    return UsageError{"--ymd, --weeks, --workdays and --json are each a run of their own"};
  }
  options.answer = answer;
  options.answer_chosen = true;
  return std::nullopt;
}

// The long options that have no short one.
enum : int { kWeeks = 256, kWeekend, kCalendar, kListCalendars };

constexpr option kLongOptions[] = {
    {"both-ends", no_argument, nullptr, 'b'},
    {"workdays", optional_argument, nullptr, 'w'},
    {"weekend", required_argument, nullptr, kWeekend},
    {"calendar", required_argument, nullptr, kCalendar},
    {"list-calendars", no_argument, nullptr, kListCalendars},
    {"ymd", no_argument, nullptr, 'y'},
    {"weeks", no_argument, nullptr, kWeeks},
    {"json", no_argument, nullptr, 'j'},
    {"add", required_argument, nullptr, 'a'},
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
      case kWeekend:
        if (const std::optional<Weekend> weekend = Weekend::Parse(optarg)) {
          options.weekend = *weekend;
        } else {
          error = UsageError{
              "--weekend takes a comma list of mon, tue, wed, thu, fri, sat, sun, not all "
              "seven: " +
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
  if (options.workdays && options.answer != Answer::kJson) {
    if (options.answer_chosen && !options.add) {
      return UsageError{"--ymd, --weeks, --workdays and --json are each a run of their own"};
    }
    if (!options.add) options.answer = Answer::kWorkdays;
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
  std::vector<std::string> folder_problems;
};

std::optional<UsageError> LoadCalendars(const Options& options, const CountContext& context,
                                        Calendars& calendars) {
  UserCalendars user = LoadUserCalendars(context.calendar_folder);
  calendars.set = std::move(user.calendars);
  calendars.folder_problems = std::move(user.problems);
  std::vector<CalendarFile> files;
  for (const std::string& path : options.calendar_files) {
    CalendarFileResult read = LoadCalendarFile(path);
    if (!read.error.empty()) return UsageError{read.error};
    files.push_back(std::move(read.file));
  }
  if (const std::vector<std::string> conflicts = calendars.set.Add(std::move(files));
      !conflicts.empty()) {
    std::string message;
    for (const std::string& conflict : conflicts)
      message += (message.empty() ? "" : "\n") + conflict;
    return UsageError{message};
  }
  return std::nullopt;
}

// A date text, with "today" for today.
std::string_view DateInput(std::string_view text, std::string_view today) {
  return text == "today" ? today : text;
}

void AppendYearRuns(OutputBuffer& out, const std::vector<YearRun>& runs) {
  out.Append("[");
  for (std::size_t i = 0; i < runs.size(); ++i) {
    out.Append(i ? ", [" : "[");
    out.AppendNumber(runs[i].first);
    out.Append(", ");
    out.AppendNumber(runs[i].last);
    out.Append("]");
  }
  out.Append("]");
}

// The schedules of one run, all by its weekend: the weekend alone, the
// --workdays calendar's, and China's for the JSON key workdays_cn.
struct Schedules {
  WorkSchedule weekend;
  std::optional<WorkSchedule> asked;
  std::optional<WorkSchedule> china;

  CountRules Rules(bool end_counted) const { return {asked ? &*asked : &weekend, end_counted}; }
};

void AppendJson(const DayCount& count, const Options& options, const Schedules& schedules,
                OutputBuffer& out) {
  // A counted pair's texts are canonical dates, which need no escape.
  out.Append("{\"start\": \"");
  out.Append(count.StartText());
  out.Append("\", \"end\": \"");
  out.Append(count.EndText());
  out.Append("\", \"days\": ");
  out.AppendNumber(count.Days());
  out.Append(", \"both_ends\": ");
  out.AppendNumber(count.DaysBothEnds());
  // With -b, ymd, weeks and workdays reach the day after the end.
  if (options.both_ends) out.Append(", \"end_counted\": true");
  const YearsMonthsDays ymd = count.Ymd();
  out.Append(", \"ymd\": [");
  out.AppendNumber(ymd.years);
  out.Append(", ");
  out.AppendNumber(ymd.months);
  out.Append(", ");
  out.AppendNumber(ymd.days);
  out.Append("], \"weeks\": [");
  out.AppendNumber(count.Weeks());
  out.Append(", ");
  out.AppendNumber(count.WeekDays());
  out.Append("], \"workdays\": ");
  out.AppendNumber(count.WeekendWorkdays());
  const auto append_calendar = [&](std::string_view key, std::string_view unknown_key,
                                   const WorkSchedule& schedule) {
    const CalendarAnswer answer = schedule.WorkdaysIn(count.First(), count.SpanEnd());
    out.Append(key);
    if (answer.value) {
      out.AppendNumber(*answer.value);
      return;
    }
    out.Append("null");
    out.Append(unknown_key);
    AppendYearRuns(out, answer.unknown_years);
  };
  append_calendar(", \"workdays_cn\": ", ", \"cn_unknown_years\": ", *schedules.china);
  out.Append(", \"weekend\": \"");
  out.Append(options.weekend.Text());
  out.Append("\", \"calendar\": ");
  if (schedules.asked) {
    out.Append(JsonString(schedules.asked->CalendarName()));
    append_calendar(
        ", \"workdays_calendar\": ", ", \"calendar_unknown_years\": ", *schedules.asked);
  } else {
    out.Append("null");
  }
  out.Append("}");
}

// Why a pair has no answer, as lines for standard error (the window's
// notices or its report), or the years a calendar lacks with the count by
// the weekend alone.
struct Problem {
  std::vector<std::string> lines;
  std::vector<YearRun> unknown_years;
  std::int64_t by_weekend = 0;
};

// Appends to `out` the answer for one pair and returns true, or returns
// false and says why in `problem` (with --json, the answer then holds the
// problem, and true is returned all the same, with the problem set).
bool AnswerPair(const Options& options, const Schedules& schedules, std::string_view start_text,
                std::string_view end_text, std::string_view today, OutputBuffer& out,
                Problem& problem) {
  const std::string_view start_input = DateInput(start_text, today);
  const std::string_view end_input = DateInput(end_text, today);
  const DayCount count = CountDays(start_input, end_input, schedules.Rules(options.both_ends));
  if (!count.Counted()) {
    problem.lines = count.Problems();
    if (options.answer != Answer::kJson) return false;
    std::string text;
    for (const std::string& line : problem.lines) text += (text.empty() ? "" : "\n") + line;
    out.Append("{\"start\": " + JsonString(start_input) + ", \"end\": " + JsonString(end_input) +
               ", \"error\": " + JsonString(text) + "}");
    return true;
  }
  switch (options.answer) {
    case Answer::kJson:
      AppendJson(count, options, schedules, out);
      return true;
    case Answer::kYmd: {
      const YearsMonthsDays ymd = count.Ymd();
      out.AppendNumber(ymd.years);
      out.Append(" ");
      out.AppendNumber(ymd.months);
      out.Append(" ");
      out.AppendNumber(ymd.days);
      return true;
    }
    case Answer::kWeeks:
      out.AppendNumber(count.Weeks());
      out.Append(" ");
      out.AppendNumber(count.WeekDays());
      return true;
    case Answer::kWorkdays: {
      if (!schedules.asked) {
        out.AppendNumber(count.WeekendWorkdays());
        return true;
      }
      const CalendarAnswer workdays = count.CalendarWorkdays();
      if (!workdays.value) {
        problem.lines = {YearsText(workdays.unknown_years) + std::string(kUnknownYearsNotice)};
        problem.unknown_years = workdays.unknown_years;
        problem.by_weekend = count.WeekendWorkdays();
        return false;
      }
      out.AppendNumber(*workdays.value);
      return true;
    }
    case Answer::kCount:
      break;
  }
  out.AppendNumber(count.SpanDays());
  return true;
}

// Spaces and tabs around a batch line's dates do not count.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits a batch line into its two dates: at a tab, else at a comma, else at
// the first run of spaces. (The blanks at the line's ends are gone, so
// only those beside the separator are left to drop.)
// Requires: no space or tab at either end of `line`.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view line) {
  std::size_t at = line.find('\t');
  if (at == std::string_view::npos) at = line.find(',');
  if (at == std::string_view::npos) at = line.find(' ');
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{TrimEnd(line.substr(0, at)), TrimStart(line.substr(at + 1))};
}

// The lines of a stream, read in blocks. A line of up to kMaxLine bytes is
// a view into the block, valid until the next call; a longer one, longer
// than any pair can be, comes back as its first kEchoBytes bytes, marked,
// and the rest of it is skipped as it arrives. Each byte is looked at once
// and the memory stays bounded, whatever the input.
class LineReader {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::size_t kEchoBytes = 64;

  struct Line {
    std::string_view text;
    bool too_long = false;
  };

  explicit LineReader(std::istream& in) : in_(in), buffer_(kMaxLine + kBlock) {}

  // Returns: the next line without its line end, or nothing at the end (or
  // at a read error: see Error).
  std::optional<Line> Next() {
    std::size_t scanned = 0;  // bytes after at_ known to hold no line end
    for (;;) {
      const char* const from = buffer_.data() + at_;
      if (const void* end = std::memchr(from + scanned, '\n', end_ - at_ - scanned)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - from);
        at_ += length + 1;
        if (length > kMaxLine) return Line{{from, kEchoBytes}, true};
        return Line{{from, length}};
      }
      scanned = end_ - at_;
      if (scanned > kMaxLine) return SkipLongLine();
      if (!Fill()) {
        if (scanned == 0) return std::nullopt;
        at_ = end_;  // a last line without a line end
        return Line{{buffer_.data() + end_ - scanned, scanned}};
      }
    }
  }

  // Returns: the errno of a read that failed, or 0.
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  // Moves what is unread to the front and reads a block after it. Returns:
  // whether anything came.
  bool Fill() {
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(kBlock));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (in_.bad() && error_ == 0) error_ = errno != 0 ? errno : EIO;
    end_ += got;
    return got > 0;
  }

  Line SkipLongLine() {
    echo_.assign(buffer_.data() + at_, kEchoBytes);
    for (;;) {
      at_ = end_;
      if (!Fill()) return {echo_, true};
      if (const void* end = std::memchr(buffer_.data(), '\n', end_)) {
        at_ = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.data()) + 1;
        return {echo_, true};
      }
    }
  }

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;  // the unread bytes are [at_, end_)
  std::size_t end_ = 0;
  std::string echo_;  // a long line's first bytes
  int error_ = 0;
};

// One answer a line, so that `paste` lines them up: a count, a blank line
// for a blank one, or "error: " and the reasons. Stops at a failed write.
int RunBatch(const Options& options, const Schedules& schedules, std::istream& in,
             std::ostream& out, std::string_view today, int& read_error) {
  int status = kExitOk;
  LineReader lines(in);
  OutputBuffer answers(out);
  Problem problem;  // one for every line, so that a line without one costs nothing
  // A line with no pair to count: its notice, and with --json its answer,
  // which echoes the line. Returns: whether it answered.
  const auto line_error = [&](std::string_view echo, std::string_view notice) {
    problem.lines = {std::string(notice)};
    if (options.answer != Answer::kJson) return false;
    answers.Append("{\"line\": " + JsonString(echo) + ", \"error\": " + JsonString(notice) + "}");
    return true;
  };
  for (bool first = true;; first = false) {
    const std::optional<LineReader::Line> line = lines.Next();
    if (!line) break;
    std::string_view text = line->text;
    if (first && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.ends_with('\r')) text.remove_suffix(1);
    text = TrimEnd(TrimStart(text));
    if (!problem.lines.empty()) problem = {};
    bool answered = true;
    if (line->too_long) {
      answered = line_error(std::string(line->text) + "…", kTooLongNotice);
    } else if (text.empty()) {
      // A blank line answers blank.
    } else if (const auto pair = SplitPair(text)) {
      answered = AnswerPair(options, schedules, pair->first, pair->second, today, answers, problem);
    } else {
      answered = line_error(text, kNotAPairNotice);
    }
    if (!answered) {
      // One line an answer: the reasons side by side, every byte printable.
      answers.Append("error:");
      for (const std::string& reason : problem.lines) {
        answers.Append(" ");
        answers.Append(PrintableText(reason));
      }
    }
    answers.Append("\n");
    if (!problem.lines.empty()) status = kExitBadInput;
    // A failed write ends the batch: its answers would go nowhere.
    if (answers.WriteIfFull() && !out) break;
  }
  answers.Write();
  read_error = lines.Error();
  return status;
}

// Writes each line of `text` to standard error after the program's name,
// every byte printable.
void Say(std::ostream& err, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    err << kProgram << PrintableText(text.substr(0, end)) << '\n';
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// What standard error says of years a calendar lacks: the years, what the
// weekend alone gives instead, and where a file for them would go.
std::string UnknownYears(const std::vector<YearRun>& years, const std::string& by_weekend,
                         const Options& options, const CountContext& context) {
  const std::string name = options.calendar.substr(0, options.calendar.find('+'));
  const std::string folder =
      context.calendar_folder.empty() ? "the calendar folder" : context.calendar_folder;
  const std::string year = years.front().first == years.back().last
                               ? std::to_string(years.front().first)
                               : std::string("YEAR");
  return YearsText(years) + std::string(kUnknownYearsNotice) + "\nby the weekend (" +
         options.weekend.Text() + ") alone: " + by_weekend +
         "\na file for each such year goes in " + folder + ", as " + name + "-" + year +
         ".json (holiday-cn's format) or " + name + "-" + year + ".csv";
}

std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

int RunAdd(const Options& options, const Schedules& schedules, std::ostream& out, std::ostream& err,
           const CountContext& context) {
  const std::optional<std::int64_t> n = ParseCount(*options.add);
  if (!n || *n < -10'000'000 || *n > 10'000'000) {
    Say(err, "N must be a whole number of days, -10000000 to 10000000, not " + *options.add);
    return kExitUsage;
  }
  const std::string today = CanonicalDateText(context.today);
  const std::string_view input = DateInput(options.operands[0], today);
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
  const std::int64_t from = DayNumber(*date.date);
  const auto in_range = [](std::int64_t day) {
    return day >= DayNumber({-999, 1, 1}) && day <= DayNumber({9999, 12, 31});
  };
  std::int64_t result = from + *n;
  if (options.workdays) result = options.weekend.AddWorkdays(from, *n);
  if (schedules.asked) {
    const CalendarAnswer answer = schedules.asked->AddWorkdays(from, *n);
    if (!answer.value) {
      const std::int64_t by_weekend = options.weekend.AddWorkdays(from, *n);
      Say(err, UnknownYears(answer.unknown_years,
                            in_range(by_weekend) ? CanonicalDateText(DateOfDayNumber(by_weekend))
                                                 : std::string(kResultOutOfRangeNotice),
                            options, context));
      return kExitBadInput;
    }
    result = *answer.value;
  }
  if (!in_range(result)) {
    Say(err, kResultOutOfRangeNotice);
    return kExitBadInput;
  }
  out << CanonicalDateText(DateOfDayNumber(result)) << '\n';
  return kExitOk;
}

std::string VersionText() {
  const std::vector<CalendarYear>& years = BuiltInCalendar().years;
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
  Schedules schedules{WorkSchedule(options.weekend), {}, {}};
  const bool needs_calendars = options.list_calendars || !options.calendar.empty() ||
                               !options.calendar_files.empty() || options.answer == Answer::kJson;
  if (!error && needs_calendars) error = LoadCalendars(options, context, calendars.emplace());
  if (!error && !options.calendar.empty()) {
    if (const std::optional<WorkCalendar> calendar = calendars->set.Find(options.calendar)) {
      schedules.asked.emplace(*calendar, options.weekend);
    } else {
      error = UsageError{"no calendar " + options.calendar + "; see --list-calendars"};
    }
  }
  if (error) {
    Say(err, error->message);
    err << "Try 'kelvaro-count --help'.\n";
    return kExitUsage;
  }
  if (calendars) {
    for (const std::string& problem : calendars->folder_problems) Say(err, "left out: " + problem);
  }
  if (options.list_calendars) {
    for (const WorkCalendar& calendar : calendars->set.All()) out << CalendarListing(calendar);
    return kExitOk;
  }
  if (options.answer == Answer::kJson) {
    schedules.china.emplace(*calendars->set.Find("cn"), options.weekend);
  }
  if (options.add) return RunAdd(options, schedules, out, err, context);
  const std::string today_text = CanonicalDateText(context.today);
  if (options.operands.size() < 2) {
    return RunBatch(options, schedules, in, out, today_text, read_error);
  }
  Problem problem;
  OutputBuffer answer(out);
  if (!AnswerPair(options, schedules, options.operands[0], options.operands[1], today_text, answer,
                  problem)) {
    if (problem.unknown_years.empty()) {
      for (const std::string& line : problem.lines) Say(err, line);
    } else {
      Say(err, UnknownYears(problem.unknown_years, std::to_string(problem.by_weekend), options,
                            context));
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
  int status = Run(args, in, out, err, context, read_error);
  if (read_error != 0) {
    Say(err, std::string("read error: ") + std::strerror(read_error));
    status = kExitBadInput;
  }
  // Every answer written, or a failed write said, as coreutils' close_stdout
  // does: a full disk must not pass for success. A write that failed during
  // the run stopped it there, so errno still says why.
  const int earlier = out ? 0 : errno;
  errno = 0;
  if (!out.flush()) {
    const int write_error = earlier != 0 ? earlier : errno;
    Say(err, write_error != 0 ? std::string("write error: ") + std::strerror(write_error)
                              : std::string("write error"));
    status = kExitBadInput;
  }
  return status;
}
