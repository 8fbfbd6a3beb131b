#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "day_count.h"

namespace kelvaro {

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
  // The details of the count beside the result; empty for none.
  virtual void SetResultDetails(std::string_view details) = 0;
  // A modal notice with an OK button; returns once the user has dismissed it.
  virtual void ShowNotice(std::string_view text, std::string_view caption) = 0;
};

// The Calculate command: counts the fields' dates by `rules` (CountDays) and
// applies the count to the window: each field's notice as it was found (the
// start field's first), both fields written back, then the days from start
// to end followed by "天" in the result label, with the count's details
// beside it and, after them, `details_note` when it is not empty. The label
// and the details show a count only for the dates now in the fields; every
// other outcome leaves them empty.
// Returns: the span shown, or nothing when none is.
// Throws: EConvertError when a date piece is not an integer; then neither
// field has been rewritten.
std::optional<DaySpan> Calculate(CalculateView& view, const CountRules& rules,
                                 std::string_view details_note = {});

// Returns: the details `span` shows, with `details_note` after them when it
// is not empty.
std::string DetailsWithNote(const DaySpan& span, std::string_view details_note);

}  // namespace kelvaro
