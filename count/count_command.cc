#include "count_command.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "calculate.h"
#include "day_counts.h"
#include "exception.h"
#include "normalize_date.h"
#include "output_buffer.h"
#include "utf8.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kelvaro-count [OPTION]... START END\n"
    "  or:  kelvaro-count [OPTION]... [-]          (pairs from standard input)\n"
    "  or:  kelvaro-count [--workdays[=cn]] --add N DATE\n"
    "Counts the days from START to END (START counted, END not). Dates are\n"
    "YYYYMMDD or YYYY-MM-DD, or today.\n"
    "\n"
    "  -b, --both-ends      count END too\n"
    "  -w, --workdays       count Monday to Friday only\n"
    "      --workdays=cn    count China's working days, by the State Council's\n"
    "                       holiday schedule\n"
    "  -y, --ymd            print years, months and days: Y M D\n"
    "      --weeks          print weeks and days: W D\n"
    "  -j, --json           print everything as one JSON object a pair\n"
    "  -a, --add N DATE     print the date N days (working days with --workdays)\n"
    "                       after DATE; N may be negative\n"
    "      --help           print this help and exit\n"
    "      --version        print the version and the schedule's years, and exit\n"
    "\n"
    "With no dates, or -, reads one pair a line from standard input (a tab or a\n"
    "comma between them, or else spaces) and answers each on its own line; a\n"
    "pair it cannot count gets a line \"error: \" and its reason.\n"
    "Exit status: 0 if all went well, 1 if a date could not be counted,\n"
    "2 for a usage error.\n";

enum class Answer { kCount, kYmd, kWeeks, kWorkdays, kJson };
enum class Workdays { kNone, kWeekdays, kChina };

struct Options {
  Answer answer = Answer::kCount;
  bool answer_chosen = false;
  bool both_ends = false;
  Workdays workdays = Workdays::kNone;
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
  for (const std::string& arg : args) {
    std::optional<UsageError> error;
    if (operands_only || arg == "-" || arg.empty() || arg[0] != '-') {
      options.operands.push_back(arg);
    } else if (arg == "--") {
      operands_only = true;
    } else if (arg == "-b" || arg == "--both-ends") {
      options.both_ends = true;
    } else if (arg == "-w" || arg == "--workdays") {
      options.workdays = Workdays::kWeekdays;
    } else if (arg == "--workdays=cn") {
      options.workdays = Workdays::kChina;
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
  if (options.workdays != Workdays::kNone && options.answer != Answer::kJson) {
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

// The date text as the tool writes dates: YYYY-MM-DD, a minus before a
// negative year.
std::string DateText(const CivilDate& date) {
  const auto digits = [](std::int32_t value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  return (date.year < 0 ? "-" : "") + digits(date.year < 0 ? -date.year : date.year, 4) + "-" +
         digits(date.month, 2) + "-" + digits(date.day, 2);
}

// Why a pair has no answer: the notices the window would show, or its
// conversion report, or the years the schedule lacks.
struct Problem {
  std::string text;
};

// A date text, with "today" for today.
std::string_view DateInput(std::string_view text, std::string_view today) {
  return text == "today" ? today : text;
}

struct Counted {
  std::string start;  // canonical texts, when they differ from the input
  std::string end;
  std::int64_t first = 0;  // day numbers
  std::int64_t last = 0;
  std::int64_t days = 0;
  CivilDate start_date;
  CivilDate end_date;
};

// Reads a canonical text into `date` and returns true, when it is one the
// window would take as it stands: YYYY-MM-DD, a real month and day.
// Anything else, even a date the window would take after putting hyphens in,
// is left to ReadDatePair. (An out parameter, not an optional: the pieces
// then stay in registers, which a batch of a million lines notices.)
bool ReadCanonicalDate(std::string_view text, CivilDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto digit = [&](std::size_t i) { return static_cast<unsigned>(text[i] - '0'); };
  for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (digit(i) > 9) return false;
  }
  const auto year =
      static_cast<std::int32_t>(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3));
  const auto month = static_cast<std::int32_t>(digit(5) * 10 + digit(6));
  const auto day = static_cast<std::int32_t>(digit(8) * 10 + digit(9));
  if (month < 1 || month > 12 || day < 1 ||
      (day > 28 && day > DaysInMonth(month, LeapYear(year)))) {
    return false;
  }
  date = {year, month, day};
  return true;
}

// Reads a pair by the window's rules; on failure, `problem` says why.
// Canonical dates in order, which is what scripts mostly give, are read in
// place; the rest go the window's way.
std::optional<Counted> ReadPair(std::string_view start, std::string_view end, Problem& problem) {
  CivilDate a;
  CivilDate b;
  if (ReadCanonicalDate(start, a) && ReadCanonicalDate(end, b)) {
    const std::int64_t first = DayNumber(a);
    const std::int64_t last = DayNumber(b);
    if (first <= last) return Counted{{}, {}, first, last, last - first, a, b};
  }
  const DatePair pair = ReadDatePair(start, end);
  std::string text;
  const auto add = [&](std::string_view line) {
    if (!text.empty()) text += '\n';
    text += line;
  };
  if (pair.empty_field) add(kEmptyFieldNotice);
  for (const std::string_view notice : pair.field_notices) add(notice);
  if (pair.conversion_error) {
    try {
      std::rethrow_exception(pair.conversion_error);
    } catch (const Exception& e) {
      add(ReportText(e.Message()));
    }
  }
  if (pair.interval && !pair.interval->notice.empty()) add(pair.interval->notice);
  if (!text.empty() || !pair.interval) {
    problem.text = text;
    return std::nullopt;
  }
  Counted counted;
  counted.start = pair.start.text;
  counted.end = pair.end.text;
  counted.start_date = *pair.start.date;
  counted.end_date = *pair.end.date;
  counted.first = DayNumber(counted.start_date);
  counted.last = DayNumber(counted.end_date);
  counted.days = pair.interval->days;
  return counted;
}

std::string UnknownYearsProblem(const std::vector<std::int32_t>& years) {
  return YearsText(years) + "的节假日安排未知";
}

// Appends to `out` the answer for one pair and returns true, or returns
// false; `problem` says what went wrong (with --json, the answer then holds
// it too, and true is returned).
bool AnswerPair(const Options& options, std::string_view start_text, std::string_view end_text,
                std::string_view today, OutputBuffer& out, Problem& problem) {
  const std::string_view start_input = DateInput(start_text, today);
  const std::string_view end_input = DateInput(end_text, today);
  const std::optional<Counted> c = ReadPair(start_input, end_input, problem);
  if (options.answer == Answer::kJson) {
    if (!c) {
      out.Append("{\"start\": " + JsonString(start_input) + ", \"end\": " + JsonString(end_input) +
                 ", \"error\": " + JsonString(problem.text) + "}");
      return true;
    }
    // A counted pair's texts are canonical dates, which need no escape.
    out.Append("{\"start\": \"");
    out.Append(c->start.empty() ? start_input : c->start);
    out.Append("\", \"end\": \"");
    out.Append(c->end.empty() ? end_input : c->end);
    out.Append("\"");
    const YearsMonthsDays ymd = Breakdown(c->start_date, c->end_date);
    const std::int64_t span_end = c->last + (options.both_ends ? 1 : 0);
    const ChinaScheduleAnswer china = ChinaWorkdaysIn(c->first, span_end);
    out.Append(", \"days\": ");
    out.AppendNumber(c->days);
    out.Append(", \"both_ends\": ");
    out.AppendNumber(c->days + 1);
    out.Append(", \"ymd\": [");
    out.AppendNumber(ymd.years);
    out.Append(", ");
    out.AppendNumber(ymd.months);
    out.Append(", ");
    out.AppendNumber(ymd.days);
    out.Append("], \"weeks\": [");
    out.AppendNumber(c->days / 7);
    out.Append(", ");
    out.AppendNumber(c->days % 7);
    out.Append("], \"workdays\": ");
    out.AppendNumber(WeekdaysIn(c->first, span_end));
    out.Append(", \"workdays_cn\": ");
    if (china.value) {
      out.AppendNumber(*china.value);
    } else {
      out.Append("null, \"cn_unknown_years\": [");
      for (std::size_t i = 0; i < china.unknown_years.size(); ++i) {
        if (i) out.Append(", ");
        out.AppendNumber(china.unknown_years[i]);
      }
      out.Append("]");
    }
    out.Append("}");
    return true;
  }
  if (!c) return false;
  const std::int64_t span_end = c->last + (options.both_ends ? 1 : 0);
  switch (options.answer) {
    case Answer::kYmd: {
      const YearsMonthsDays ymd = Breakdown(c->start_date, c->end_date);
      out.AppendNumber(ymd.years);
      out.Append(" ");
      out.AppendNumber(ymd.months);
      out.Append(" ");
      out.AppendNumber(ymd.days);
      return true;
    }
    case Answer::kWeeks:
      out.AppendNumber(c->days / 7);
      out.Append(" ");
      out.AppendNumber(c->days % 7);
      return true;
    case Answer::kWorkdays: {
      if (options.workdays == Workdays::kWeekdays) {
        out.AppendNumber(WeekdaysIn(c->first, span_end));
        return true;
      }
      const ChinaScheduleAnswer china = ChinaWorkdaysIn(c->first, span_end);
      if (!china.value) {
        problem.text = UnknownYearsProblem(china.unknown_years);
        return false;
      }
      out.AppendNumber(*china.value);
      return true;
    }
    case Answer::kCount:
    case Answer::kJson:
      break;
  }
  out.AppendNumber(span_end - c->first);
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

int RunBatch(const Options& options, std::istream& in, std::ostream& out, std::string_view today) {
  int status = kExitOk;
  LineReader lines(in);
  OutputBuffer answers(out);
  for (bool first = true;; first = false) {
    const std::optional<std::string_view> line = lines.Next();
    if (!line) break;
    std::string_view view = *line;
    if (first && view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    if (view.ends_with('\r')) view.remove_suffix(1);
    Problem problem;
    bool answered = false;
    if (const auto pair = SplitPair(view)) {
      answered = AnswerPair(options, pair->first, pair->second, today, answers, problem);
    } else {
      problem.text = "一行应有两个日期";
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

std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return value;
}

int RunAdd(const Options& options, std::ostream& out, std::ostream& err, std::string_view today) {
  const std::optional<std::int64_t> n = ParseCount(options.operands[0]);
  if (!n || *n < -10'000'000 || *n > 10'000'000) {
    err << "kelvaro-count: N must be a whole number of days, not " << options.operands[0] << '\n';
    return kExitUsage;
  }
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
  std::int64_t result = from + *n;
  if (options.workdays == Workdays::kWeekdays) result = AddWeekdays(from, *n);
  if (options.workdays == Workdays::kChina) {
    const ChinaScheduleAnswer china = AddChinaWorkdays(from, *n);
    if (!china.value) {
      err << UnknownYearsProblem(china.unknown_years) << '\n';
      return kExitBadInput;
    }
    result = *china.value;
  }
  if (result < DayNumber({-999, 1, 1}) || result > DayNumber({9999, 12, 31})) {
    err << "结果日期超出 -999 至 9999 年的范围！\n";
    return kExitBadInput;
  }
  out << DateText(DateOfDayNumber(result)) << '\n';
  return kExitOk;
}

std::string VersionText() {
  const std::vector<std::int32_t>& years = ChinaScheduleYears();
  return "kelvaro-count " KELVARO_VERSION
         "\n"
         "China's holiday schedule: " +
         std::to_string(years.front()) + "-" + std::to_string(years.back()) +
         " (holiday-cn, MIT licence)\n";
}

}  // namespace

int RunCount(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const CivilDate& today) {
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
  if (const std::optional<UsageError> error = Parse(args, options)) {
    err << "kelvaro-count: " << error->message << "\nTry 'kelvaro-count --help'.\n";
    return kExitUsage;
  }
  const std::string today_text = DateText(today);
  if (options.add) return RunAdd(options, out, err, today_text);
  if (options.operands.size() < 2) return RunBatch(options, in, out, today_text);
  Problem problem;
  OutputBuffer answer(out);
  if (!AnswerPair(options, options.operands[0], options.operands[1], today_text, answer, problem)) {
    err << problem.text << '\n';
    return kExitBadInput;
  }
  answer.Append("\n");
  answer.Write();
  return problem.text.empty() ? kExitOk : kExitBadInput;
}
