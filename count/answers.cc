#include "answers.h"

#include "day_count.h"
#include "messages.h"
#include "notices.h"
#include "statutory.h"
#include "utf8.h"

namespace kelvaro {

namespace {

// A date text, with "today" for today. (A branch, not a select: GCC makes
// the select of two views through the stack, which stalls every line of a
// batch on a store it cannot forward.)
std::string_view DateInput(std::string_view text, std::string_view today) {
  if (text == "today") [[unlikely]]
    return today;
  return text;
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

// The span's working days by `schedule`'s calendar as `key`'s value, or
// null and the years it lacks as `unknown_key`'s.
void AppendWorkdays(OutputBuffer& out, std::string_view key, std::string_view unknown_key,
                    const DaySpan& span, const WorkSchedule& schedule) {
  out.Append(key);
  if (const Outcome workdays = span.WorkdaysBy(schedule); workdays.Known()) {
    out.AppendNumber(workdays.value);
    return;
  }
  out.Append("null");
  out.Append(unknown_key);
  AppendYearRuns(out, span.UnknownYearsBy(schedule));
}

void AppendJson(const DayCount& count, const AnswerRules& rules, OutputBuffer& out) {
  const DaySpan& span = count.Span();
  // A counted pair's texts are canonical dates, which need no escape.
  out.Append("{\"start\": \"");
  out.Append(count.StartText());
  out.Append("\", \"end\": \"");
  out.Append(count.EndText());
  // Every count of the object follows end_counted: with -b, days, ymd, weeks
  // and the working days all count the end, so no key misleads.
  out.Append("\", \"days\": ");
  out.AppendNumber(span.CountedDays());
  out.Append(", \"both_ends\": ");
  out.AppendNumber(span.DaysBothEnds());
  if (span.EndCounted()) out.Append(", \"end_counted\": true");
  const YearsMonthsDays ymd = span.Ymd();
  out.Append(", \"ymd\": [");
  out.AppendNumber(ymd.years);
  out.Append(", ");
  out.AppendNumber(ymd.months);
  out.Append(", ");
  out.AppendNumber(ymd.days);
  out.Append("], \"weeks\": [");
  out.AppendNumber(span.Weeks());
  out.Append(", ");
  out.AppendNumber(span.RemainderDays());
  out.Append("], \"workdays\": ");
  out.AppendNumber(span.WeekendWorkdays());
  AppendWorkdays(out, ", \"workdays_cn\": ", ", \"cn_unknown_years\": ", span, *rules.china);
  out.Append(", \"weekend\": \"");
  out.Append(rules.weekend.Text());
  out.Append("\", \"calendar\": ");
  if (rules.asked) {
    out.Append(JsonString(rules.asked->CalendarName()));
    AppendWorkdays(out, ", \"workdays_calendar\": ", ", \"calendar_unknown_years\": ", span,
                   *rules.asked);
    // The statutory and rest days by the calendar asked for (the one the
    // span counts by), or null where they are not known (the rest days
    // where a working day is not).
    for (const auto& [key, asked] : {std::pair{", \"statutory_days\": ", SpanCount::kStatutoryDays},
                                     std::pair{", \"rest_days\": ", SpanCount::kRestDays}}) {
      out.Append(key);
      if (const Outcome outcome = span.Count(asked);
          Give(outcome, Lacking::kNull) == Given::kValue) {
        out.AppendNumber(outcome.value);
      } else {
        out.Append("null");
      }
    }
  } else {
    out.Append("null");
  }
  out.Append("}");
}

}  // namespace

bool AnswerPair(const AnswerRules& rules, std::string_view start_text, std::string_view end_text,
                std::string_view today, OutputBuffer& out, Problem& problem) {
  const std::string_view start_input = DateInput(start_text, today);
  const std::string_view end_input = DateInput(end_text, today);
  const DayCount count = CountDays(start_input, end_input, {&rules.Counted(), rules.both_ends});
  if (!count.Counted()) {
    problem.lines = count.Problems();
    if (rules.answer != Answer::kJson) return false;
    std::string text;
    for (const std::string& line : problem.lines) text += (text.empty() ? "" : "\n") + line;
    out.Append("{\"start\": " + JsonString(start_input) + ", \"end\": " + JsonString(end_input) +
               ", \"error\": " + JsonString(text) + "}");
    return true;
  }
  const DaySpan& span = count.Span();
  switch (rules.answer) {
    case Answer::kJson:
      AppendJson(count, rules, out);
      return true;
    case Answer::kYmd: {
      const YearsMonthsDays ymd = span.Ymd();
      out.AppendNumber(ymd.years);
      out.Append(" ");
      out.AppendNumber(ymd.months);
      out.Append(" ");
      out.AppendNumber(ymd.days);
      return true;
    }
    case Answer::kWeeks:
      out.AppendNumber(span.Weeks());
      out.Append(" ");
      out.AppendNumber(span.RemainderDays());
      return true;
    case Answer::kCount:
      break;
  }
  // A count by a calendar is known, or not answered: kelvaro-count raises.
  const Outcome outcome = span.Count(rules.count);
  if (Give(outcome, Lacking::kRaise) == Given::kValue) [[likely]] {
    out.AppendNumber(outcome.value);
    return true;
  }
  if (outcome.reason == Reason::kStatutoryUnknown) {
    problem.lines = {std::string(kStatutoryUnknownText)};
    return false;
  }
  problem.unknown_years = span.UnknownYears();
  problem.lines = {NoScheduleText(rules.Counted().CalendarName(), problem.unknown_years)};
  problem.by_weekend = outcome.value;
  return false;
}

bool AnswerNoPair(const AnswerRules& rules, std::string_view line, std::string_view notice,
                  OutputBuffer& out, Problem& problem) {
  problem.lines = {std::string(notice)};
  if (rules.answer != Answer::kJson) return false;
  out.Append("{\"line\": " + JsonString(line) + ", \"error\": " + JsonString(notice) + "}");
  return true;
}

}  // namespace kelvaro
