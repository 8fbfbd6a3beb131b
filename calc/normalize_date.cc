#include "normalize_date.h"

#include "text_to_int.h"

NormalizedDate NormalizeDate(std::string_view input) {
  // Lengths count bytes: 8 for "YYYYMMDD" up to 10 for "YYYY-MM-DD".
  if (input.size() < 8) return {std::string(input), {}, "日期输入长度过短！"};
  if (input.size() > 10) return {std::string(input), {}, "日期输入长度过长！"};

  // A hyphen goes in after the fourth byte unless the fifth is one, then
  // after the seventh unless the eighth is one. Only these two bytes are
  // looked at; every other byte is left for TextToInt to judge.
  std::string s(input);
  if (s[4] != '-') s.insert(4, 1, '-');
  if (s[7] != '-') s.insert(7, 1, '-');
  if (s.size() != 10) return {std::move(s), {}, "日期输入格式有误！"};

  const std::string_view text = s;
  const CivilDate date = {TextToInt(text.substr(0, 4)), TextToInt(text.substr(5, 2)),
                          TextToInt(text.substr(8, 2))};
  // One notice at most: an impossible month has no day to check.
  if (date.month < 1 || date.month > 12) return {std::move(s), {}, "此月份不存在！"};
  if (date.day < 1 || date.day > DaysInMonth(date.month, LeapYear(date.year))) {
    return {std::move(s), {}, "当月此日期不存在！"};
  }
  return {std::move(s), date, {}};
}
