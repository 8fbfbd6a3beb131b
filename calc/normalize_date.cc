#include "normalize_date.h"

#include <charconv>

#include "notices.h"
#include "text_to_int.h"

namespace {

// Reads "YYYY-MM-DD" of plain digits, which is what scripts and the window's
// own writes mostly hold, without the general grammar: TextToInt reads such
// pieces to the same numbers.
std::optional<CivilDate> ReadDigits(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto digit = [&](std::size_t i) { return static_cast<unsigned>(text[i] - '0'); };
  for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (digit(i) > 9) return std::nullopt;
  }
  return CivilDate{
      static_cast<std::int32_t>(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3)),
      static_cast<std::int32_t>(digit(5) * 10 + digit(6)),
      static_cast<std::int32_t>(digit(8) * 10 + digit(9))};
}

// Appends `value` with leading zeros to `digits` digits.
void AppendPadded(std::string& text, std::int32_t value, std::size_t digits) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const auto size = static_cast<std::size_t>(end - buffer);
  if (size < digits) text.append(digits - size, '0');
  text.append(buffer, end);
}

}  // namespace

NormalizedDate NormalizeDate(std::string_view input) {
  // Lengths count bytes: 8 for "YYYYMMDD" up to 10 for "YYYY-MM-DD".
  if (input.size() < 8) return {std::string(input), {}, kTooShortNotice};
  if (input.size() > 10) return {std::string(input), {}, kTooLongNotice};

  // A hyphen goes in after the fourth byte unless the fifth is one, then
  // after the seventh unless the eighth is one. Only these two bytes are
  // looked at; every other byte is left for TextToInt to judge.
  std::string s(input);
  if (s[4] != '-') s.insert(4, 1, '-');
  if (s[7] != '-') s.insert(7, 1, '-');
  if (s.size() != 10) return {std::move(s), {}, kBadFormatNotice};

  const std::string_view text = s;
  std::optional<CivilDate> digits = ReadDigits(text);
  const CivilDate date = digits
                             ? *digits
                             : CivilDate{TextToInt(text.substr(0, 4)), TextToInt(text.substr(5, 2)),
                                         TextToInt(text.substr(8, 2))};
  // One notice at most: an impossible month has no day to check.
  if (date.month < 1 || date.month > 12) return {std::move(s), {}, kNoSuchMonthNotice};
  if (date.day < 1 || date.day > DaysInMonth(date.month, LeapYear(date.year))) {
    return {std::move(s), {}, kNoSuchDayNotice};
  }
  return {std::move(s), date, {}};
}

std::string CanonicalDateText(const CivilDate& date) {
  std::string text;
  if (date.year < 0) text += '-';
  AppendPadded(text, date.year < 0 ? -date.year : date.year, 4);
  text += '-';
  AppendPadded(text, date.month, 2);
  text += '-';
  AppendPadded(text, date.day, 2);
  return text;
}
