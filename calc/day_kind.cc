/*
 * Classifies a day by combining the calendar's answer with the law's holidays, and words the
 * result. DayOf settles the kind first, then the holiday name, since the name depends on the kind;
 * the other functions turn its results into text.
 */
#include "day_kind.h"

#include "civil_date.h"
#include "notices.h"

namespace kelvaro {

DayByCalendar DayOf(std::int64_t day, const WorkSchedule& schedule) {
  DayByCalendar result;
  const std::optional<bool> workday = schedule.IsWorkday(day);
  if (schedule.HasStatutory()) result.statutory = StatutoryDayOn(day);
  if (workday) {
    // Sunday 2027-02-14, worked by cn, is a make-up day; Monday the 15th is not.
    result.makeup = *workday && schedule.GetWeekend().IsOff(Weekday(day));
    result.kind = *workday                      ? DayKind::kWorkday
                  : result.statutory != nullptr ? DayKind::kStatutory
                                                : DayKind::kRest;
  } else if (result.statutory != nullptr) {
    result.kind = DayKind::kStatutory;
  }
  // A statutory day worked by a calendar on top is a working day there.
  if (result.kind == DayKind::kWorkday) result.statutory = nullptr;
  // An empty kind also differs from kWorkday, so days in years the calendar lacks are looked up
  // too.
  if (result.kind != DayKind::kWorkday || result.makeup) result.holiday = schedule.HolidayName(day);
  // statutory is already cleared for working days, so an unnamed make-up day never takes the law's
  // name.
  if (result.holiday.empty() && result.statutory != nullptr)
    result.holiday = result.statutory->name;
  return result;
}

namespace {

// Each kind's key and label, in DayKind's order.
struct KindNames {
  std::string_view key;
  std::string_view label;
};
constexpr KindNames kKindNames[kDayKindCount] = {
    {"workday", kWorkdayKind}, {"rest", kRestKind}, {"statutory", kStatutoryKind}};

}  // namespace

std::string_view DayKindName(DayKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)].key;
}

std::string_view DayKindLabel(std::optional<DayKind> kind) {
  return kind ? kKindNames[static_cast<std::size_t>(*kind)].label : kUnknownKind;
}

std::string HolidayText(const DayByCalendar& day) {
  std::string text(day.holiday);
  if (day.makeup) text += kMakeupDay;
  return text;
}

}  // namespace kelvaro
