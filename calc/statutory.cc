#include "statutory.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "lunar.h"
#include "messages.h"

namespace kelvaro {

// The message names the years as the law's days are known.
static_assert(kStatutoryFirstYear == 1950 && kStatutoryLastYear == 2100 &&
              kStatutoryUnknownText.ends_with("from 1950 to 2100"));

namespace {

// Where a holiday's first day lies in a year.
enum class Anchor {
  kGregorian,    // month-day of the Gregorian year
  kLunar,        // month-day of the lunar year that begins in the Gregorian year
  kNewYearsEve,  // 除夕, the eve of that lunar year
  kQingming,     // the day of the solar term 清明
};

struct Rule {
  std::string_view name;
  Anchor anchor;
  int month = 0;
  int day = 0;
  int days = 1;  // consecutive days from the first
};

// The law as in force from `from` to `to` (YYYYMMDD, inclusive); a day is
// statutory by the rules in force on it.
struct Era {
  std::int32_t from;
  std::int32_t to;
  std::vector<Rule> rules;
};

// In each era the holidays in the law's order, but 国庆节 before 中秋节, so
// that a day both fall on is named as the State Council's notices name it.
const std::vector<Era>& Eras() {
  static const std::vector<Era> eras = {
      {19500101,
       19990917,
       {{"元旦", Anchor::kGregorian, 1, 1},
        {"春节", Anchor::kLunar, 1, 1, 3},
        {"劳动节", Anchor::kGregorian, 5, 1},
        {"国庆节", Anchor::kGregorian, 10, 1, 2}}},
      {19990918,
       20071231,
       {{"元旦", Anchor::kGregorian, 1, 1},
        {"春节", Anchor::kLunar, 1, 1, 3},
        {"劳动节", Anchor::kGregorian, 5, 1, 3},
        {"国庆节", Anchor::kGregorian, 10, 1, 3}}},
      {20080101,
       20131231,
       {{"元旦", Anchor::kGregorian, 1, 1},
        {"春节", Anchor::kNewYearsEve},
        {"春节", Anchor::kLunar, 1, 1, 2},
        {"清明节", Anchor::kQingming},
        {"劳动节", Anchor::kGregorian, 5, 1},
        {"端午节", Anchor::kLunar, 5, 5},
        {"国庆节", Anchor::kGregorian, 10, 1, 3},
        {"中秋节", Anchor::kLunar, 8, 15}}},
      {20140101,
       20241231,
       {{"元旦", Anchor::kGregorian, 1, 1},
        {"春节", Anchor::kLunar, 1, 1, 3},
        {"清明节", Anchor::kQingming},
        {"劳动节", Anchor::kGregorian, 5, 1},
        {"端午节", Anchor::kLunar, 5, 5},
        {"国庆节", Anchor::kGregorian, 10, 1, 3},
        {"中秋节", Anchor::kLunar, 8, 15}}},
      {20250101,
       21001231,
       {{"元旦", Anchor::kGregorian, 1, 1},
        {"春节", Anchor::kNewYearsEve},
        {"春节", Anchor::kLunar, 1, 1, 3},
        {"清明节", Anchor::kQingming},
        {"劳动节", Anchor::kGregorian, 5, 1, 2},
        {"端午节", Anchor::kLunar, 5, 5},
        {"国庆节", Anchor::kGregorian, 10, 1, 3},
        {"中秋节", Anchor::kLunar, 8, 15}}},
  };
  return eras;
}

// The days the State Council made statutory once, by its own decision.
constexpr struct {
  CivilDate date;
  std::string_view name;
} kOneOffDays[] = {{{2015, 9, 3}, "抗日战争暨世界反法西斯战争胜利70周年纪念日"}};

// The first day of `rule` in Gregorian year `year`, if the data has it.
std::optional<std::int64_t> FirstDay(const Rule& rule, std::int32_t year) {
  switch (rule.anchor) {
    case Anchor::kGregorian:
      return DayNumber({year, rule.month, rule.day});
    case Anchor::kLunar:
      return DayOfLunarDate({year, rule.month, false, rule.day});
    case Anchor::kNewYearsEve:
      return LunarYearEnd(year - 1);
    case Anchor::kQingming:
      return SolarTermDay(year, 6);
  }
  return std::nullopt;
}

std::int32_t Yyyymmdd(std::int64_t day) {
  const CivilDate date = DateOfDayNumber(day);
  return date.year * 10000 + date.month * 100 + date.day;
}

// Every statutory day, rising, with the names of a day two holidays fall
// on joined.
const std::vector<StatutoryDay>& AllDays() {
  static const std::vector<StatutoryDay> days = [] {
    std::map<std::int64_t, std::string> found;
    for (const Era& era : Eras()) {
      for (std::int32_t year = era.from / 10000; year <= era.to / 10000; ++year) {
        for (const Rule& rule : era.rules) {
          const std::optional<std::int64_t> first = FirstDay(rule, year);
          if (!first) continue;
          for (int i = 0; i < rule.days; ++i) {
            const std::int64_t day = *first + i;
            const std::int32_t date = Yyyymmdd(day);
            if (date < era.from || date > era.to) continue;
            std::string& name = found[day];
            if (name.empty()) {
              name = rule.name;
            } else if (name != rule.name) {
              name += "、" + std::string(rule.name);
            }
          }
        }
      }
    }
    for (const auto& one_off : kOneOffDays) found[DayNumber(one_off.date)] = one_off.name;
    std::vector<StatutoryDay> all;
    for (auto& [day, name] : found) all.push_back({day, std::move(name)});
    return all;
  }();
  return days;
}

}  // namespace

std::span<const StatutoryDay> StatutoryDays() { return AllDays(); }

const StatutoryDay* StatutoryDayOn(std::int64_t day) {
  const std::span<const StatutoryDay> days = StatutoryDays();
  const auto at = std::lower_bound(days.begin(), days.end(), day,
                                   [](const StatutoryDay& s, std::int64_t d) { return s.day < d; });
  return at != days.end() && at->day == day ? &*at : nullptr;
}

std::int64_t StatutoryDaysIn(std::int64_t first, std::int64_t last) {
  if (last <= first) return 0;
  const std::span<const StatutoryDay> days = StatutoryDays();
  const auto by_day = [](const StatutoryDay& s, std::int64_t d) { return s.day < d; };
  return std::lower_bound(days.begin(), days.end(), last, by_day) -
         std::lower_bound(days.begin(), days.end(), first, by_day);
}

bool StatutoryKnownIn(std::int64_t first, std::int64_t last) {
  return first >= DayNumber({kStatutoryFirstYear, 1, 1}) &&
         last <= DayNumber({kStatutoryLastYear + 1, 1, 1});
}

}  // namespace kelvaro
