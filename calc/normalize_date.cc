#include "normalize_date.h"

#include <cstdint>

#include "calendar.h"
#include "notice.h"
#include "substring.h"
#include "text_to_int.h"

namespace {

// Inserts "-" after the first `position - 1` bytes unless position `position`
// already holds one. Only these hyphens are looked at; every other byte is
// left for TextToInt to judge.
std::string EnsureHyphenAt(std::string_view s, int position) {
  const auto length = static_cast<int>(s.size());
  if (Sub(s, position, 1) == "-") return std::string(s);
  std::string result(Sub(s, 1, position - 1));
  result += '-';
  result += Sub(s, position, length - position + 1);
  return result;
}

NormalizedDate Rejected(std::string text, std::string_view notice) {
  ShowNotice(notice, kWarningCaption);
  return {std::move(text), false};
}

}  // namespace

NormalizedDate NormalizeDate(std::string_view input) {
  // Lengths count bytes: 8 for "YYYYMMDD" up to 10 for "YYYY-MM-DD".
  if (input.size() < 8) return Rejected(std::string(input), "日期输入长度过短！");
  if (input.size() > 10) return Rejected(std::string(input), "日期输入长度过长！");

  const std::string s = EnsureHyphenAt(EnsureHyphenAt(input, 5), 8);
  if (s.size() != 10) return Rejected(s, "日期输入格式有误！");

  const std::int32_t year = TextToInt(Sub(s, 1, 4));
  const std::int32_t month = TextToInt(Sub(s, 6, 2));
  const std::int32_t day = TextToInt(Sub(s, 9, 2));

  if (month < 1 || month > 12) return Rejected(s, "此月份不存在！");
  if (day < 1 || day > DaysInMonth(month, LeapYear(year))) return Rejected(s, "当月此日期不存在！");
  return {s, true};
}
