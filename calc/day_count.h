#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"
#include "day_counts.h"
#include "work_schedule.h"

// A count of the days between two dates, and everything shown beside it, as
// one value: the window's Calculate command applies it to the window, the
// command line formats it. It shows nothing itself.

// How to count.
struct CountRules {
  // The weekend, and the calendar working days are counted by, if any. Null
  // counts by Saturday and Sunday alone.
  const WorkSchedule* schedule = nullptr;
  bool end_counted = false;  // count the end day too ("both ends")
};

struct DayCount {
  // What reading the two texts found, in the order the window meets it.
  bool empty_field = false;                     // nothing else was looked at
  std::vector<std::string_view> field_notices;  // the start's first
  std::exception_ptr conversion_error;          // then this stopped the reading
  std::string start_text;                       // the texts to write back, unless
  std::string end_text;                         // one of the two above
  std::string_view count_notice;                // kEndBeforeStartNotice, or empty

  // The dates counted, when both exist and the end is not before the start.
  std::optional<CivilDate> start;
  std::optional<CivilDate> end;
  CountRules rules;

  // Returns: whether there is a count: the dates exist, in order.
  bool Counted() const { return start.has_value() && count_notice.empty(); }

  // Everything below requires Counted().
  std::int64_t First() const { return DayNumber(*start); }
  // Returns: the day after the span counted: the end, or the day after it
  // when the end is counted.
  std::int64_t SpanEnd() const { return DayNumber(*end) + (rules.end_counted ? 1 : 0); }
  // The days from start to end, the start counted and the end not, as the
  // window shows them; and with both ends counted.
  std::int64_t Days() const { return DayNumber(*end) - First(); }
  std::int64_t DaysBothEnds() const { return Days() + 1; }
  // The span as years, months and days, and as whole weeks and days.
  YearsMonthsDays Ymd() const { return Breakdown(*start, *end); }
  std::int64_t Weeks() const { return Days() / 7; }
  std::int64_t WeekDays() const { return Days() % 7; }
  // The working days by the weekend alone.
  std::int64_t WeekendWorkdays() const;
  // The working days by the rules' calendar, or the years it lacks.
  // Requires: a calendar in the rules.
  CalendarAnswer CalendarWorkdays() const;

  // Returns: every problem, in order, as the window would show it (the
  // conversion error as its report); empty when the count has none.
  std::vector<std::string> Problems() const;
};

// Returns: the count from `start_text` to `end_text` by the Calculate
// command's rules: empty texts first, then each text's NormalizeDate (the
// start's first), then DayInterval.
DayCount CountDays(std::string_view start_text, std::string_view end_text,
                   const CountRules& rules = {});

// Returns: the details beside a count in the window (Requires: Counted()),
// one line each:
//   含首尾共9天
//   1年2个月3天，即61周3天   (zero parts left out; no weeks under 7 days)
//   工作日6天（按国务院节假日安排）, or, where the calendar lacks a year the
//   span reaches, the count by the weekend: 工作日6天（仅除周末；2027年的节假日安排未知）
std::string CountDetails(const DayCount& count);
