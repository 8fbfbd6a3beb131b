#include "weekend.h"

#include "civil_date.h"
#include "floor_division.h"

namespace kelvaro {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"mon", "tue", "wed", "thu",
                                                       "fri", "sat", "sun"};

// Day number 2 is a Monday (Weekday), which anchors the week below.
constexpr std::int64_t kMonday = 2;

}  // namespace

Weekend::Weekend(unsigned mask) : mask_(mask) {
  for (std::size_t day = 0; day < 7; ++day) {
    before_[day + 1] = before_[day] + (IsOff(static_cast<int>(day)) ? 0 : 1);
  }
  per_week_ = before_[7];
}

std::optional<Weekend> Weekend::Parse(std::string_view list) {
  if (list == "none") return Weekend(0);  // a week of seven working days
  unsigned mask = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    std::size_t day = 0;
    while (day < kDayNames.size() && kDayNames[day] != name) ++day;
    if (day == kDayNames.size()) return std::nullopt;
    mask |= 1U << day;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
    if (list.empty()) return std::nullopt;  // a trailing comma
  }
  if (mask == 0 || mask == 0b111'1111) return std::nullopt;
  return Weekend(mask);
}

std::string Weekend::Text() const {
  if (mask_ == 0) return "none";
  std::string text;
  for (int day = 0; day < 7; ++day) {
    if (!IsOff(day)) continue;
    if (!text.empty()) text += ',';
    text += kDayNames[static_cast<std::size_t>(day)];
  }
  return text;
}

std::int64_t Weekend::WorkdaysBefore(std::int64_t day) const {
  return per_week_ * FloorDiv(day - kMonday, 7) +
         before_[static_cast<std::size_t>(FloorMod(day - kMonday, 7))];
}

std::int64_t Weekend::FirstWithWorkdaysBefore(std::int64_t t) const {
  // t - 1 working days lie before x - 1, the t-th: whole weeks, then the
  // first days of the next week that hold the rest.
  const std::int64_t weeks = FloorDiv(t - 1, per_week_);
  const std::int64_t rest = t - per_week_ * weeks;  // 1 ... per_week_
  std::size_t days = 1;
  while (before_[days] < rest) ++days;
  return kMonday + 7 * weeks + static_cast<std::int64_t>(days);
}

std::int64_t Weekend::WorkdaysIn(std::int64_t first, std::int64_t last) const {
  return last <= first ? 0 : WorkdaysBefore(last) - WorkdaysBefore(first);
}

std::int64_t Weekend::AddWorkdays(std::int64_t from, std::int64_t n) const {
  if (n == 0) return from;
  // Forward: the n-th working day after `from`. Back: the day d with n
  // working days in [d, from), d itself one of them.
  if (n > 0) return FirstWithWorkdaysBefore(WorkdaysBefore(from + 1) + n) - 1;
  return FirstWithWorkdaysBefore(WorkdaysBefore(from) + n + 1) - 1;
}

}  // namespace kelvaro
