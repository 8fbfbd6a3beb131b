#include "day_kind.h"

#include "civil_date.h"

DayByCalendar DayOf(std::int64_t day, const WorkSchedule& schedule) {
  DayByCalendar result;
  const std::optional<bool> workday = schedule.IsWorkday(day);
  if (schedule.HasStatutory()) result.statutory = StatutoryDayOn(day);
  if (workday) {
    result.makeup = *workday && schedule.GetWeekend().IsOff(Weekday(day));
    result.kind = *workday                      ? DayKind::kWorkday
                  : result.statutory != nullptr ? DayKind::kStatutory
                                                : DayKind::kRest;
  } else if (result.statutory != nullptr) {
    result.kind = DayKind::kStatutory;
  }
  // A statutory day worked by a calendar on top is a working day there.
  if (result.kind == DayKind::kWorkday) result.statutory = nullptr;
  if (result.kind != DayKind::kWorkday || result.makeup) result.holiday = schedule.HolidayName(day);
  if (result.holiday.empty() && result.statutory != nullptr)
    result.holiday = result.statutory->name;
  return result;
}

std::string_view DayKindName(DayKind kind) {
  switch (kind) {
    case DayKind::kWorkday:
      return "workday";
    case DayKind::kStatutory:
      return "statutory";
    case DayKind::kRest:
      break;
  }
  return "rest";
}
