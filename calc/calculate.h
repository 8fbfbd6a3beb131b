#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"
#include "normalize_date.h"

// The caption of every notice about the user's input.
inline constexpr std::string_view kWarningCaption = "警告";

inline constexpr std::string_view kEmptyFieldNotice = "起始日期或截止日期不能为空！";

// What two date texts make by the Calculate command's rules, shown nowhere:
// the window's command and the command line both read dates through it.
struct DatePair {
  bool empty_field = false;  // a text was empty: nothing else was looked at
  NormalizedDate start;      // the texts to write back, and the days
  NormalizedDate end;
  // The fields' notices, the start's first, then the conversion error that
  // stopped the reading, if one did (nothing is written back then).
  std::vector<std::string_view> field_notices;
  std::exception_ptr conversion_error;
  // Once both days exist: the count, or kEndBeforeStartNotice.
  std::optional<Interval> interval;
};

// Reads two date texts: empty texts, then each field's NormalizeDate (the
// start's first), then DayInterval.
DatePair ReadDatePair(std::string_view start_text, std::string_view end_text);

// What the Calculate command needs of the window: the two date fields, the
// result label, and notices.
class CalculateView {
 public:
  virtual ~CalculateView() = default;

  virtual std::string StartText() const = 0;
  virtual std::string EndText() const = 0;
  virtual void SetStartText(std::string_view text) = 0;
  virtual void SetEndText(std::string_view text) = 0;
  virtual void SetResultCaption(std::string_view caption) = 0;
  // The details of the count beside the result (CountDetails); empty for
  // none.
  virtual void SetResultDetails(std::string_view details) = 0;
  // A modal notice with an OK button; returns once the user has dismissed it.
  virtual void ShowNotice(std::string_view text, std::string_view caption) = 0;
};

// The Calculate command: normalises and checks both fields, showing each
// field's notice as it is found (the start field's first), writes them back,
// and shows the days from start to end followed by "天" in the result label,
// with the count's details beside it. The label and the details show a count
// only for the dates now in the fields; every other outcome leaves them
// empty.
// Throws: EConvertError when a date piece is not an integer; then neither
// field has been rewritten.
void Calculate(CalculateView& view);
