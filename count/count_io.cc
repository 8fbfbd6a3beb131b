#include "count_io.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "day_answer.h"
#include "exit_status.h"
#include "notices.h"
#include "utf8.h"

namespace kelvaro {

void Say(std::ostream& err, std::string_view line) {
  err << kProgram << PrintableText(line) << '\n';
}

void SayLines(std::ostream& err, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Say(err, line);
}

void AppendError(OutputBuffer& answers, const Problem& problem) {
  // One line an answer: the reasons side by side, every byte printable.
  answers.Append("error:");
  for (const std::string& reason : problem.lines) {
    answers.Append(" ");
    answers.Append(PrintableText(reason));
  }
}

int RunDays(const WorkSchedule& schedule, bool json, const std::vector<std::string>& dates,
            std::istream& in, std::ostream& out, std::string_view today, int& read_error) {
  int status = kExitOk;
  OutputBuffer answers(out);
  Problem problem;
  // A line too long for any date gets the window's notice for one.
  const auto answer = [&](std::string_view text, bool too_long = false) {
    if (!problem.lines.empty()) problem = {};
    if (too_long) {
      problem.lines = {std::string(kTooLongNotice)};
      AppendError(answers, problem);
    } else if (!text.empty() && !AnswerDay(schedule, json, text, today, answers, problem)) {
      AppendError(answers, problem);
    }
    answers.Append("\n");
    if (!problem.lines.empty()) status = kExitBadInput;
    return !answers.WriteIfFull() || out;
  };
  read_error = 0;
  if (!dates.empty()) {
    for (const std::string& date : dates) {
      if (!answer(date)) break;
    }
  } else {
    LineReader lines(in);
    for (bool first = true;; first = false) {
      const std::optional<LineReader::Line> line = lines.Next();
      if (!line) break;
      if (!answer(LineText(line->text, first), line->too_long)) break;
    }
    read_error = lines.Error();
  }
  answers.Write();
  return status;
}

// Out of line, so that the loop keeps its code and stack whatever the run
// around it sets up: inlined into the run, an unrelated change to the
// option parsing moved it and cost a tenth of the speed.
[[gnu::noinline]] int RunBatch(const AnswerRules& rules, std::istream& in, std::ostream& out,
                               std::string_view today, int& read_error) {
  int status = kExitOk;
  LineReader lines(in);
  OutputBuffer answers(out);
  Problem problem;  // one for every line, so that a line without one costs nothing
  for (bool first = true;; first = false) {
    const std::optional<LineReader::Line> line = lines.Next();
    if (!line) break;
    const std::string_view text = LineText(line->text, first);
    if (!problem.lines.empty()) problem = {};
    bool answered = true;
    if (line->too_long) {
      answered =
          AnswerNoPair(rules, std::string(line->text) + "…", kTooLongNotice, answers, problem);
    } else if (text.empty()) {
      // A blank line answers blank.
    } else if (const auto pair = SplitPair(text)) {
      answered = AnswerPair(rules, pair->first, pair->second, today, answers, problem);
    } else {
      answered = AnswerNoPair(rules, text, kNotAPairMessage, answers, problem);
    }
    if (!answered) AppendError(answers, problem);
    answers.Append("\n");
    if (!problem.lines.empty()) status = kExitBadInput;
    // A failed write ends the batch: its answers would go nowhere.
    if (answers.WriteIfFull() && !out) break;
  }
  answers.Write();
  read_error = lines.Error();
  return status;
}

int FinishOutput(int status, int read_error, std::ostream& out, std::ostream& err) {
  if (read_error != 0) {
    Say(err, std::string("read error: ") + std::strerror(read_error));
    status = kExitBadInput;
  }
  // A write that failed during the run stopped it there, so errno still
  // says why.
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

}  // namespace kelvaro
