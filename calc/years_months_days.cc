/*
 * Splits a span into whole months and leftover days by moving the start along a month index, then
 * subtracting day numbers.
 */
#include "years_months_days.h"

#include <algorithm>

#include "floor_division.h"

namespace kelvaro {

YearsMonthsDays Breakdown(const CivilDate& start, const CivilDate& end) {
  std::int64_t months = (std::int64_t{end.year} - start.year) * 12 + (end.month - start.month);
  if (months > 0 && end.day < start.day) --months;
  // Counted from zero, so flooring keeps years below 1 right: index -1 gives year -1, month 12.
  const std::int64_t month_index = std::int64_t{start.year} * 12 + (start.month - 1) + months;
  const auto year = static_cast<std::int32_t>(FloorDiv(month_index, 12));
  const auto month = static_cast<std::int32_t>(FloorMod(month_index, 12) + 1);
  const CivilDate moved = {year, month, std::min(start.day, DaysInMonth(month, LeapYear(year)))};
  return {months / 12, months % 12, DayNumber(end) - DayNumber(moved)};
}

}  // namespace kelvaro
