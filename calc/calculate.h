#pragma once

#include <string>
#include <string_view>

// The caption of every notice about the user's input.
inline constexpr std::string_view kWarningCaption = "警告";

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
  // A modal notice with an OK button; returns once the user has dismissed it.
  virtual void ShowNotice(std::string_view text, std::string_view caption) = 0;
};

// The Calculate command: normalises and checks both fields, showing each
// field's notice as it is found (the start field's first), writes them back,
// and shows the days from start to end followed by "天" in the result label.
// The label shows a count only for the dates now in the fields; every other
// outcome leaves it empty.
// Throws: EConvertError when a date piece is not an integer; then neither
// field has been rewritten.
void Calculate(CalculateView& view);
