#include "count_command.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "calendar_folder.h"
#include "calendar_set.h"
#include "day_count.h"
#include "exception.h"
#include "normalize_date.h"
#include "notices.h"
#include "output_buffer.h"
#include "utf8.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kelvaro-count [OPTION]... START END\n"
    "  or:  kelvaro-count [OPTION]... [-]          (pairs from standard input)\n"
    "  or:  kelvaro-count [--workdays[=NAME]] --add N DATE\n"
    "  or:  kelvaro-count --list-calendars\n"
    "Counts the days from START to END (START counted, END not). Dates are\n"
    "YYYYMMDD or YYYY-MM-DD, or today.\n"
    "\n"
    "  -b, --both-ends        count END too\n"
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
    "  -a, --add N DATE       print the date N days (working days with --workdays)\n"
    "                         after DATE; N may be negative\n"
    "      --help             print this help and exit\n"
    "      --version          print the version and the schedule's years, and exit\n"
    "\n"
    "With no dates, or -, reads one pair a line from standard input (a tab or a\n"
    "comma between them, or else spaces) and answers each on its own line; a\n"
    "pair it cannot count gets a line \"error: \" and its reason.\n"
    "\n"
    "A calendar is a file named after it, NAME.csv or NAME-YEAR.json: lines of\n"
    "date,name,off (off 1 for a day off, 0 for a worked day), or holiday-cn's\n"
    "yearly JSON. Its years replace those years of the calendar. Files in the\n"
    "user's calendar folder ($XDG_DATA_HOME/kelvaro/calendars, by default\n"
    "~/.local/share/kelvaro/calendars) are read too.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if a date could not be counted,\n"
    "2 for a usage error.\n";

enum class Answer { kCount, kYmd, kWeeks, kWorkdays, kJson };

struct Options {
  Answer answer = Answer::kCount;
  bool answer_chosen = false;
  bool both_ends = false;
  bool workdays = false;
  std::string calendar;  // --workdays=NAME
  Weekend weekend;
  std::vector<std::string> calendar_files;
  bool list_calendars = false;
  bool add = false;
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

std::optional<UsageError> Parse(const std::vector<std::string>& args, Options& options) {
  bool operands_only = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<UsageError> error;
    if (operands_only || arg == "-" || arg.empty() || arg[0] != '-') {
      options.operands.push_back(arg);
    } else if (arg == "--") {
      operands_only = true;
    } else if (arg == "-b" || arg == "--both-ends") {
      options.both_ends = true;
    } else if (arg == "-w" || arg == "--workdays") {
      options.workdays = true;
    } else if (arg.starts_with("--workdays=")) {
      options.workdays = true;
      options.calendar = arg.substr(11);
      if (options.calendar.empty()) error = UsageError{"--workdays= needs a calendar's name"};
    } else if (arg.starts_with("--weekend=")) {
      const std::optional<Weekend> weekend = Weekend::Parse(arg.substr(10));
      if (!weekend) {
        error = UsageError{
            "--weekend takes a comma list of mon, tue, wed, thu, fri, sat, sun, "
            "not all seven: " +
            arg.substr(10)};
      } else {
        options.weekend = *weekend;
      }
    } else if (arg == "--calendar" || arg.starts_with("--calendar=")) {
      if (arg.size() > 10) {
        options.calendar_files.push_back(arg.substr(11));
      } else if (i + 1 < args.size()) {
        options.calendar_files.push_back(args[++i]);
      } else {
        error = UsageError{"--calendar needs a FILE"};
      }
    } else if (arg == "--list-calendars") {
      options.list_calendars = true;
    } else if (arg == "-y" || arg == "--ymd") {
      error = Choose(options, Answer::kYmd);
    } else if (arg == "--weeks") {
      error = Choose(options, Answer::kWeeks);
    } else if (arg == "-j" || arg == "--json") {
      error = Choose(options, Answer::kJson);
    } else if (arg == "-a" || arg == "--add") {
      options.add = true;
    } else if (options.add && options.operands.empty() && arg.size() > 1 &&
               arg.find_first_not_of("0123456789", 1) == std::string::npos) {
      options.operands.push_back(arg);  // a negative N
    } else {
      error = UsageError{"unknown option " + arg};
    }
    if (error) return error;
  }
  if (options.list_calendars) return std::nullopt;
  if (options.workdays && options.answer != Answer::kJson) {
    if (options.answer_chosen && !options.add) {
      return UsageError{"--ymd, --weeks, --workdays and --json are each a run of their own"};
    }
    if (!options.add) options.answer = Answer::kWorkdays;
  }
  if (options.add) {
    if (options.answer_chosen) return UsageError{"--add takes no --json, --ymd or --weeks"};
    if (options.operands.size() != 2) return UsageError{"--add takes N and one DATE"};
  } else if (options.operands.size() == 1 && options.operands[0] != "-") {
    return UsageError{"two dates, or none to read pairs from standard input"};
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
    for (const std::string& conflict : conflicts) {
      message += (message.empty() ? "" : "\nkelvaro-count: ") + conflict;
    }
    return UsageError{message};
  }
  return std::nullopt;
}

// Why an answer is missing: the window's notices or its report, or the
// years a calendar lacks, and then the count by the weekend alone.
struct Problem {
  std::string text;
  std::vector<YearRun> unknown_years;
  std::int64_t by_weekend = 0;
};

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

// Appends to `out` the answer for one pair and returns true, or returns
// false; `problem` says what went wrong (with --json, the answer then holds
// it too, and true is returned).
bool AnswerPair(const Options& options, const Schedules& schedules, std::string_view start_text,
                std::string_view end_text, std::string_view today, OutputBuffer& out,
                Problem& problem) {
  const std::string_view start_input = DateInput(start_text, today);
  const std::string_view end_input = DateInput(end_text, today);
  const DayCount count = CountDays(start_input, end_input, schedules.Rules(options.both_ends));
  if (!count.Counted()) {
    for (const std::string& line : count.Problems()) {
      problem.text += (problem.text.empty() ? "" : "\n") + line;
    }
    if (options.answer != Answer::kJson) return false;
    out.Append("{\"start\": " + JsonString(start_input) + ", \"end\": " + JsonString(end_input) +
               ", \"error\": " + JsonString(problem.text) + "}");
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
        problem.text = YearsText(workdays.unknown_years) + std::string(kUnknownYearsNotice);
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
  out.AppendNumber(count.SpanEnd() - count.First());
  return true;
}

// Splits a batch line into its two dates: at a tab, else at a comma, else
// at the first run of spaces.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view line) {
  for (const char separator : {'\t', ','}) {
    if (const std::size_t at = line.find(separator); at != std::string_view::npos) {
      return std::pair{line.substr(0, at), line.substr(at + 1)};
    }
  }
  const std::size_t at = line.find(' ');
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t next = line.find_first_not_of(' ', at);
  return std::pair{line.substr(0, at),
                   line.substr(next == std::string_view::npos ? line.size() : next)};
}

// The lines of a stream, read in large blocks: each line is a view into
// the block, valid until the next call.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // Returns: the next line without its line end, or nothing at the end.
  std::optional<std::string_view> Next() {
    for (;;) {
      const std::size_t end = buffer_.find('\n', at_);
      if (end != std::string::npos) {
        const std::string_view line(buffer_.data() + at_, end - at_);
        at_ = end + 1;
        return line;
      }
      if (!in_) {
        // A last line without a line end.
        if (at_ == buffer_.size()) return std::nullopt;
        const std::string_view line(buffer_.data() + at_, buffer_.size() - at_);
        at_ = buffer_.size();
        return line;
      }
      buffer_.erase(0, at_);
      at_ = 0;
      const std::size_t kept = buffer_.size();
      buffer_.resize(kept + kBlock);
      in_.read(buffer_.data() + kept, kBlock);
      buffer_.resize(kept + static_cast<std::size_t>(in_.gcount()));
    }
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::istream& in_;
  std::string buffer_;
  std::size_t at_ = 0;
};

int RunBatch(const Options& options, const Schedules& schedules, std::istream& in,
             std::ostream& out, std::string_view today) {
  int status = kExitOk;
  LineReader lines(in);
  OutputBuffer answers(out);
  Problem problem;  // one for every line, so that a line without one costs nothing
  for (bool first = true;; first = false) {
    const std::optional<std::string_view> line = lines.Next();
    if (!line) break;
    std::string_view view = *line;
    if (first && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    if (view.ends_with('\r')) view.remove_suffix(1);
    if (!problem.text.empty()) problem = {};
    bool answered = false;
    if (const auto pair = SplitPair(view)) {
      answered = AnswerPair(options, schedules, pair->first, pair->second, today, answers, problem);
    } else {
      problem.text = kNotAPairNotice;
      if (options.answer == Answer::kJson) {
        answers.Append("{\"line\": " + JsonString(view) +
                       ", \"error\": " + JsonString(problem.text) + "}");
        answered = true;
      }
    }
    if (!answered) {
      // One line an answer: a problem of several notices joins them.
      std::string text = problem.text;
      for (char& c : text) c = c == '\n' ? ' ' : c;
      answers.Append("error: ");
      answers.Append(text);
    }
    answers.Append("\n");
    if (!problem.text.empty()) status = kExitBadInput;
    answers.WriteIfFull();
  }
  answers.Write();
  return status;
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
  return YearsText(years) + std::string(kUnknownYearsNotice) + "\nkelvaro-count: by the weekend (" +
         options.weekend.Text() + ") alone: " + by_weekend +
         "\nkelvaro-count: a file for each such year goes in " + folder + ", as " + name + "-" +
         year + ".json (holiday-cn's format) or " + name + "-" + year + ".csv\n";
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
  const std::optional<std::int64_t> n = ParseCount(options.operands[0]);
  if (!n || *n < -10'000'000 || *n > 10'000'000) {
    err << "kelvaro-count: N must be a whole number of days, not " << options.operands[0] << '\n';
    return kExitUsage;
  }
  const std::string today = CanonicalDateText(context.today);
  const std::string_view input = DateInput(options.operands[1], today);
  NormalizedDate date;
  try {
    date = NormalizeDate(input);
  } catch (const Exception& e) {
    err << ReportText(e.Message()) << '\n';
    return kExitBadInput;
  }
  if (!date.date) {
    err << date.notice << '\n';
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
      err << UnknownYears(answer.unknown_years,
                          in_range(by_weekend) ? CanonicalDateText(DateOfDayNumber(by_weekend))
                                               : std::string(kResultOutOfRangeNotice),
                          options, context);
      return kExitBadInput;
    }
    result = *answer.value;
  }
  if (!in_range(result)) {
    err << kResultOutOfRangeNotice << '\n';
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

}  // namespace

int RunCount(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const CountContext& context) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help") {
      out << kUsage;
      return kExitOk;
    }
    if (arg == "--version") {
      out << VersionText();
      return kExitOk;
    }
  }
  Options options;
  std::optional<UsageError> error = Parse(args, options);
  // Calendars are read only for a run that counts by one: a plain count
  // reads no file.
  Calendars calendars;
  Schedules schedules{WorkSchedule(options.weekend), {}, {}};
  const bool needs_calendars = options.list_calendars || !options.calendar.empty() ||
                               !options.calendar_files.empty() || options.answer == Answer::kJson;
  if (!error && needs_calendars) error = LoadCalendars(options, context, calendars);
  if (!error && !options.calendar.empty()) {
    if (const std::optional<WorkCalendar> calendar = calendars.set.Find(options.calendar)) {
      schedules.asked.emplace(*calendar, options.weekend);
    } else {
      error = UsageError{"no calendar " + options.calendar + "; see --list-calendars"};
    }
  }
  if (error) {
    err << "kelvaro-count: " << error->message << "\nTry 'kelvaro-count --help'.\n";
    return kExitUsage;
  }
  for (const std::string& problem : calendars.folder_problems) {
    err << "kelvaro-count: left out: " << problem << '\n';
  }
  if (options.list_calendars) {
    for (const WorkCalendar& calendar : calendars.set.All()) out << CalendarListing(calendar);
    return kExitOk;
  }
  if (options.answer == Answer::kJson) {
    schedules.china.emplace(*calendars.set.Find("cn"), options.weekend);
  }
  if (options.add) return RunAdd(options, schedules, out, err, context);
  const std::string today_text = CanonicalDateText(context.today);
  if (options.operands.size() < 2) return RunBatch(options, schedules, in, out, today_text);
  Problem problem;
  OutputBuffer answer(out);
  if (!AnswerPair(options, schedules, options.operands[0], options.operands[1], today_text, answer,
                  problem)) {
    err << (problem.unknown_years.empty()
                ? problem.text + "\n"
                : UnknownYears(problem.unknown_years, std::to_string(problem.by_weekend), options,
                               context));
    return kExitBadInput;
  }
  answer.Append("\n");
  answer.Write();
  return problem.text.empty() ? kExitOk : kExitBadInput;
}
