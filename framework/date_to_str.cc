#include "date_to_str.h"

#include <charconv>

namespace {

// Appends `value` with leading zeros to `digits` digits.
void AppendPadded(std::string& text, int value, int digits) {
  char buffer[16];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(static_cast<std::size_t>(digits - (end - buffer)), '0');
  text.append(buffer, end);
}

}  // namespace

std::string DateToStr(const CivilDate& date) {
  std::string text;
  AppendPadded(text, date.year, 4);
  text += '-';
  AppendPadded(text, date.month, 2);
  text += '-';
  AppendPadded(text, date.day, 2);
  return text;
}
