#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "day_span.h"
#include "output_buffer.h"
#include "weekend.h"
#include "work_schedule.h"

namespace kelvaro {

// kelvaro-count's answer for one pair of dates, in each of its formats: a
// count (the days, working, statutory or rest days), years-months-days,
// weeks, or everything as JSON.

enum class Answer { kCount, kYmd, kWeeks, kJson };

// What a run answers each pair with.
struct AnswerRules {
  Answer answer = Answer::kCount;
  SpanCount count = SpanCount::kDays;  // the count kCount prints
  bool both_ends = false;
  Weekend weekend;
  // The schedules, all by the weekend: the weekend alone, the calendar
  // asked for (--workdays=NAME), and China's for the JSON key workdays_cn.
  WorkSchedule by_weekend;
  std::optional<WorkSchedule> asked;
  std::optional<WorkSchedule> china;

  // The schedule working days are counted by: the one asked for, or the
  // weekend's.
  const WorkSchedule& Counted() const { return asked ? *asked : by_weekend; }
};

// kelvaro-count speaks English, as its options, --help and man page do,
// with one exception: what the window says of the same dates (a date's
// notice, the conversion error's report) it writes byte for byte as the
// window does, so that a script matches one text on either surface.

// A batch line that does not hold two dates (a date moved past the years
// the tool writes: kResultOutOfRangeMessage, messages.h).
inline constexpr std::string_view kNotAPairMessage = "not two dates";

// Why a pair has no answer, as lines for standard error (the window's
// notices or its report), or the years a calendar lacks with the count by
// the weekend alone.
struct Problem {
  std::vector<std::string> lines;
  std::vector<YearRun> unknown_years;
  std::int64_t by_weekend = 0;
};

// Appends to `out` the answer for the pair `start_text`, `end_text` ("today"
// is `today`) and returns true, or returns false and says why in `problem`.
// With --json the answer then holds the problem, and true is returned all
// the same, with the problem set.
bool AnswerPair(const AnswerRules& rules, std::string_view start_text, std::string_view end_text,
                std::string_view today, OutputBuffer& out, Problem& problem);

// Appends the answer for a batch line that holds no pair, with the notice
// that says why, and returns true when it answered (--json echoes the line);
// else returns false, and `problem` holds the notice.
bool AnswerNoPair(const AnswerRules& rules, std::string_view line, std::string_view notice,
                  OutputBuffer& out, Problem& problem);

}  // namespace kelvaro
