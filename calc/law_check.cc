#include "law_check.h"

#include <algorithm>
#include <string_view>

#include "civil_date.h"
#include "normalize_date.h"
#include "notices.h"
#include "statutory.h"

namespace kelvaro {

namespace {

constexpr std::int64_t kWeek = 7;

bool IsWeekend(std::int64_t day) { return Weekday(day) >= 5; }

// Returns: the holidays a name joins with 、 ("国庆节、中秋节").
std::vector<std::string_view> Parts(std::string_view name) {
  std::vector<std::string_view> parts;
  while (!name.empty()) {
    const std::size_t at = name.find(kListSeparator);
    parts.push_back(name.substr(0, at));
    if (at == std::string_view::npos) break;
    name.remove_prefix(at + kListSeparator.size());
  }
  return parts;
}

// Whether statutory day `day` is (one of) `holiday`.
bool Names(const StatutoryDay& day, std::string_view holiday) {
  const std::vector<std::string_view> parts = Parts(day.name);
  return std::find(parts.begin(), parts.end(), holiday) != parts.end();
}

// Whether `holiday` is a statutory holiday's name.
bool IsStatutoryName(std::string_view holiday) {
  const std::span<const StatutoryDay> law = StatutoryDays();
  return std::any_of(law.begin(), law.end(),
                     [&](const StatutoryDay& day) { return Names(day, holiday); });
}

std::string DateText(std::int64_t day) { return CanonicalDateText(DateOfDayNumber(day)); }

}  // namespace

std::string LawFinding::English() const {
  const std::string date = DateText(day);
  switch (rule) {
    case Rule::kStatutoryNotOff:
      return path + ": " + date + " is a statutory holiday (" + holiday + ") and not a day off";
    case Rule::kWorkedWeekday:
      return path + ": " + date + " is worked on a weekday that ends no days off";
    case Rule::kNamedFarFromLaw:
      break;
  }
  return path + ": " + date + " is named " + holiday + ", more than a week from the law's " +
         holiday;
}

std::string LawFinding::Chinese() const {
  const std::string date = DateText(day);
  switch (rule) {
    case Rule::kStatutoryNotOff:
      return path + "：" + date + "是法定节假日（" + holiday + "），却不放假";
    case Rule::kWorkedWeekday:
      return path + "：" + date + "是上班的工作日调休，却不在休息日之后";
    case Rule::kNamedFarFromLaw:
      break;
  }
  return path + "：" + date + "名为" + holiday + "，距法定的" + holiday + "超过一周";
}

std::vector<LawFinding> CheckAgainstLaw(const CalendarFile& file) {
  std::vector<LawFinding> findings;
  if (BuiltInLaw(file.calendar) != HolidayLaw::kChina) return findings;
  const std::span<const StatutoryDay> law = StatutoryDays();
  for (const CalendarYear& year : file.years) {
    if (year.year < kStatutoryFirstYear || year.year > kStatutoryLastYear) continue;
    // The file's days are rising (CalendarYear).
    const auto is_off = [&](std::int64_t day) {
      const auto found =
          std::lower_bound(year.days.begin(), year.days.end(), day,
                           [](const ChangedDay& d, std::int64_t n) { return d.day < n; });
      return found != year.days.end() && found->day == day ? found->off : IsWeekend(day);
    };
    // By day, each once, by the first rule found for it.
    std::vector<LawFinding> found;
    const auto find = [&](std::int64_t day, LawFinding::Rule rule, std::string holiday = {}) {
      const auto at =
          std::lower_bound(found.begin(), found.end(), day,
                           [](const LawFinding& f, std::int64_t d) { return f.day < d; });
      if (at == found.end() || at->day != day) {
        found.insert(at, {file.path, day, rule, std::move(holiday)});
      }
    };
    const std::int64_t first = DayNumber({year.year, 1, 1});
    const std::int64_t end = DayNumber({year.year + 1, 1, 1});
    const auto by_day = [](const StatutoryDay& s, std::int64_t d) { return s.day < d; };
    for (auto at = std::lower_bound(law.begin(), law.end(), first, by_day);
         at != law.end() && at->day < end; ++at) {
      if (!is_off(at->day)) find(at->day, LawFinding::Rule::kStatutoryNotOff, at->name);
    }
    for (const ChangedDay& day : year.days) {
      if (!day.off && !IsWeekend(day.day) && !is_off(day.day - 1)) {
        find(day.day, LawFinding::Rule::kWorkedWeekday);
      }
      // A day off named for a statutory holiday, and none of its law's days
      // near (a make-up day may lie further: the worked day's rule is above).
      if (!day.off) continue;
      for (const std::string_view holiday : Parts(day.name)) {
        if (!IsStatutoryName(holiday)) continue;
        bool close = false;
        for (auto at = std::lower_bound(law.begin(), law.end(), day.day - kWeek, by_day);
             at != law.end() && at->day <= day.day + kWeek; ++at) {
          close = close || Names(*at, holiday);
        }
        if (!close) {
          find(day.day, LawFinding::Rule::kNamedFarFromLaw, std::string(holiday));
        }
      }
    }
    for (LawFinding& finding : found) findings.push_back(std::move(finding));
  }
  return findings;
}

}  // namespace kelvaro
