#include "lunar.h"

#include <array>
#include <cstddef>

#include "civil_date.h"

namespace kelvaro {

namespace {

#include "lunar_tables.inc"

constexpr std::size_t kYearCount = std::size(kLunarYears);

// The day number of the first day of lunar year `year`; the table must hold it.
std::int64_t NewYear(std::int32_t year) {
  const std::uint32_t bits = kLunarYears[static_cast<std::size_t>(year - kLunarFirstYear)];
  return DayNumber({year, 1, 1}) + static_cast<std::int64_t>((bits >> 17) & 0x3F);
}

// The months of lunar year `year` in order, as (number, leap, length).
struct Month {
  int number;
  bool leap;
  int length;
};

int MonthCount(std::uint32_t bits) { return ((bits >> 13) & 0xF) != 0 ? 13 : 12; }

Month MonthAt(std::uint32_t bits, int index) {
  const int leap = static_cast<int>((bits >> 13) & 0xF);
  const int length = (bits >> index) & 1 ? 30 : 29;
  // With a leap month, the month after month `leap` is its leap month.
  if (leap == 0 || index < leap) return {index + 1, false, length};
  if (index == leap) return {leap, true, length};
  return {index, false, length};
}

bool InTable(std::int32_t year) {
  return year >= kLunarFirstYear && year < kLunarFirstYear + static_cast<std::int32_t>(kYearCount);
}

}  // namespace

std::optional<LunarDate> LunarDateOf(std::int64_t day) {
  const CivilDate date = DateOfDayNumber(day);
  if (date.year < kLunarFirstCovered || date.year > kLunarLastCovered) return std::nullopt;
  // The lunar year begins between 21 January and 20 February.
  const std::int32_t year = day >= NewYear(date.year) ? date.year : date.year - 1;
  const std::uint32_t bits = kLunarYears[static_cast<std::size_t>(year - kLunarFirstYear)];
  std::int64_t into = day - NewYear(year);
  for (int index = 0; index < MonthCount(bits); ++index) {
    const Month month = MonthAt(bits, index);
    if (into < month.length)
      return LunarDate{year, month.number, month.leap, static_cast<int>(into) + 1};
    into -= month.length;
  }
  return std::nullopt;  // not reached: the next year has begun
}

std::optional<std::int64_t> DayOfLunarDate(const LunarDate& date) {
  if (!InTable(date.year)) return std::nullopt;
  const std::uint32_t bits = kLunarYears[static_cast<std::size_t>(date.year - kLunarFirstYear)];
  std::int64_t day = NewYear(date.year);
  for (int index = 0; index < MonthCount(bits); ++index) {
    const Month month = MonthAt(bits, index);
    if (month.number == date.month && month.leap == date.leap) {
      if (date.day < 1 || date.day > month.length) return std::nullopt;
      const std::int64_t found = day + date.day - 1;
      const std::int32_t gregorian = DateOfDayNumber(found).year;
      if (gregorian < kLunarFirstCovered || gregorian > kLunarLastCovered) return std::nullopt;
      return found;
    }
    day += month.length;
  }
  return std::nullopt;
}

std::optional<std::int64_t> LunarYearEnd(std::int32_t year) {
  if (!InTable(year + 1)) return std::nullopt;
  const std::int64_t end = NewYear(year + 1) - 1;
  const std::int32_t gregorian = DateOfDayNumber(end).year;
  if (gregorian < kLunarFirstCovered || gregorian > kLunarLastCovered) return std::nullopt;
  return end;
}

std::optional<std::int64_t> SolarTermDay(std::int32_t year, int term) {
  if (year < kTermFirstYear ||
      year >= kTermFirstYear + static_cast<std::int32_t>(std::size(kTermDays)) || term < 0 ||
      term > 23) {
    return std::nullopt;
  }
  const std::uint64_t bits = kTermDays[static_cast<std::size_t>(year - kTermFirstYear)];
  const int day = kTermLeastDay[term] + static_cast<int>((bits >> (2 * term)) & 3);
  // Two terms a month, in the order of the months: 小寒 and 大寒 in January.
  return DayNumber({year, term / 2 + 1, day});
}

std::optional<int> SolarTermOn(std::int64_t day) {
  const CivilDate date = DateOfDayNumber(day);
  for (const int term : {(date.month - 1) * 2, (date.month - 1) * 2 + 1}) {
    if (SolarTermDay(date.year, term) == day) return term;
  }
  return std::nullopt;
}

const LunarDays& LunarDayTable() {
  static const LunarDays table = [] {
    LunarDays days;
    days.first = DayNumber({kLunarFirstCovered, 1, 1});
    const std::int64_t end = DayNumber({kLunarLastCovered + 1, 1, 1});
    days.dates.resize(static_cast<std::size_t>(end - days.first));
    days.terms.assign(days.dates.size(), -1);
    // Each lunar year's months in turn, from the one 1901-01-01 lies in.
    for (std::int32_t year = kLunarFirstCovered - 1; InTable(year); ++year) {
      const std::uint32_t bits = kLunarYears[static_cast<std::size_t>(year - kLunarFirstYear)];
      std::int64_t day = NewYear(year);
      for (int index = 0; index < MonthCount(bits); ++index) {
        const Month month = MonthAt(bits, index);
        for (int d = 1; d <= month.length; ++day, ++d) {
          if (day < days.first || day >= end) continue;
          days.dates[static_cast<std::size_t>(day - days.first)] = {
              static_cast<std::int16_t>(year),
              static_cast<std::uint8_t>(month.number | (month.leap ? 0x80 : 0)),
              static_cast<std::uint8_t>(d)};
        }
      }
    }
    for (std::int32_t year = kLunarFirstCovered; year <= kLunarLastCovered; ++year) {
      for (int term = 0; term < 24; ++term) {
        if (const std::optional<std::int64_t> day = SolarTermDay(year, term)) {
          days.terms[static_cast<std::size_t>(*day - days.first)] = static_cast<std::int8_t>(term);
        }
      }
    }
    return days;
  }();
  return table;
}

std::string_view SolarTermName(int term) {
  static constexpr std::array<std::string_view, 24> kNames = {
      "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
      "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
      "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
  return kNames.at(static_cast<std::size_t>(term));
}

std::string LunarMonthDayText(const LunarDate& date) {
  static constexpr std::array<std::string_view, 12> kMonths = {"正", "二", "三", "四", "五", "六",
                                                               "七", "八", "九", "十", "冬", "腊"};
  static constexpr std::array<std::string_view, 10> kDigits = {"一", "二", "三", "四", "五",
                                                               "六", "七", "八", "九", "十"};
  std::string text = date.leap ? "闰" : "";
  text += kMonths[static_cast<std::size_t>(date.month - 1)];
  text += "月";
  // 初一 ... 初十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十.
  const int tens = (date.day - 1) / 10;
  const int units = date.day % 10;
  if (date.day == 20) {
    text += "二十";
  } else if (date.day == 30) {
    text += "三十";
  } else {
    text += tens == 0 ? "初" : tens == 1 ? "十" : "廿";
    text += kDigits[static_cast<std::size_t>(units == 0 ? 9 : units - 1)];
  }
  return text;
}

std::string LunarText(const LunarDate& date) {
  static constexpr std::array<std::string_view, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                              "己", "庚", "辛", "壬", "癸"};
  static constexpr std::array<std::string_view, 12> kBranches = {
      "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  // 1984 (甲子) began a sixty-year cycle.
  const auto cycle = static_cast<std::size_t>(((date.year - 1984) % 60 + 60) % 60);
  std::string text(kStems[cycle % 10]);
  text += kBranches[cycle % 12];
  return text + "年" + LunarMonthDayText(date);
}

}  // namespace kelvaro
