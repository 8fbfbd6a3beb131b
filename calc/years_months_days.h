#pragma once

#include <cstdint>

#include "civil_date.h"

namespace kelvaro {

// Whole years, months and days from `start` to `end`.
struct YearsMonthsDays {
  std::int64_t years = 0;
  std::int64_t months = 0;  // 0-11
  std::int64_t days = 0;    // 0-30
  friend bool operator==(const YearsMonthsDays&, const YearsMonthsDays&) = default;
};

// Returns: the whole months from `start` to `end`, less one when the end's
// day of the month lies before the start's; then the days from the start
// moved on by those months (its day cut to the month's last) to the end.
// Requires: start <= end.
YearsMonthsDays Breakdown(const CivilDate& start, const CivilDate& end);

}  // namespace kelvaro
