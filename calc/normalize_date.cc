#include "normalize_date.h"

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

}  // namespace

NormalizedDate NormalizeDate(std::string_view input) {
  // Lengths count bytes: 8 for "YYYYMMDD" up to 10 for "YYYY-MM-DD".
  if (input.size() < 8) return {std::string(input), {}, "日期输入长度过短！"};
  if (input.size() > 10) return {std::string(input), {}, "日期输入长度过长！"};

  std::string s = EnsureHyphenAt(EnsureHyphenAt(input, 5), 8);
  if (s.size() != 10) return {std::move(s), {}, "日期输入格式有误！"};

  const CivilDate date = {TextToInt(Sub(s, 1, 4)), TextToInt(Sub(s, 6, 2)),
                          TextToInt(Sub(s, 9, 2))};
  // One notice at most: an impossible month has no day to check.
  if (date.month < 1 || date.month > 12) return {std::move(s), {}, "此月份不存在！"};
  if (date.day < 1 || date.day > DaysInMonth(date.month, LeapYear(date.year))) {
    return {std::move(s), {}, "当月此日期不存在！"};
  }
  return {std::move(s), date, {}};
}
