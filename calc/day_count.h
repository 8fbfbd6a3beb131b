#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "day_span.h"
#include "normalize_date.h"
#include "work_schedule.h"

namespace kelvaro {

// The reading of two date texts by the Calculate command's rules, and the
// span they give once both are dates in order: the window's Calculate
// command applies it to the window, the command line formats it. It shows
// nothing itself.

// How to count.
struct CountRules {
  // The weekend, and the calendar working days are counted by, if any. Null
  // counts by Saturday and Sunday alone.
  const WorkSchedule* schedule = nullptr;
  bool end_counted = false;  // count the end day too ("both ends")
};

class DayCount {
 public:
  // What reading the two texts found, in the order the window meets it: a
  // field left empty (nothing else was looked at); the conversion error
  // that, after the fields' notices, stopped the reading; the end-before-
  // start notice, or empty.
  bool EmptyField() const { return empty_field_; }
  const std::exception_ptr& ConversionError() const { return conversion_error_; }
  std::string_view CountNotice() const { return count_notice_; }

  // Returns: each field's notice as it was found, the start's first.
  std::vector<std::string_view> FieldNotices() const;

  // Returns: the texts to write back, unless one of the first two above
  // stopped the reading (then empty). They refer to the texts counted, which
  // must outlive the value, or to the value itself.
  std::string_view StartText() const { return start_.changed ? start_text_ : start_input_; }
  std::string_view EndText() const { return end_.changed ? end_text_ : end_input_; }

  // Returns: the dates read, when they exist.
  const std::optional<CivilDate>& Start() const { return start_.date; }
  const std::optional<CivilDate>& End() const { return end_.date; }

  // Returns: whether there is a count: the dates exist, in order.
  bool Counted() const { return span_.has_value(); }

  // Returns: the span counted, which answers everything about it.
  // Requires: Counted().
  const DaySpan& Span() const { return *span_; }

  // Returns: every problem, in order, as the window would show it (the
  // conversion error as its report); empty when the count has none.
  std::vector<std::string> Problems() const;

 private:
  friend DayCount CountDays(std::string_view, std::string_view, const CountRules&);
  bool empty_field_ = false;
  std::exception_ptr conversion_error_;
  std::string_view count_notice_;
  std::string_view start_input_;
  std::string_view end_input_;
  DateReading start_;
  DateReading end_;
  std::optional<DaySpan> span_;
  std::string start_text_;  // where hyphens went in
  std::string end_text_;
};

// Returns: the count from `start_text` to `end_text` by the Calculate
// command's rules: empty texts first, then each text's NormalizeDate (the
// start's first), then DayInterval. The value refers to the two texts, which
// must outlive it.
DayCount CountDays(std::string_view start_text, std::string_view end_text,
                   const CountRules& rules = {});

// Returns: the details beside a counted span in the window, one line each, in the words notices.h
// gives:
//   含首尾共9天
//   1年2个月3天，即61周3天   (zero parts left out; no weeks under 7 days;
//                           no line at all for fewer than 7 days, which the
//                           result itself says)
//   工作日6天（不计截止日；按国务院节假日安排）, naming whose schedule the
//   years follow (按日历文件cn-2028.json for a year a file gave), or, where
//   the calendar lacks a year the span reaches, the count by the weekend:
//   工作日6天（不计截止日；仅除周末；2027年的节假日安排未知）
std::string CountDetails(const DaySpan& span);

}  // namespace kelvaro
