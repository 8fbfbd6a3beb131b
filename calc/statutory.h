#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvaro {

// China's statutory holidays (法定节假日): the days off for all citizens that
// the law names, 《全国年节及纪念日放假办法》 as in force on each day (1949,
// revised 1999-09-18, 2007, 2013 and 2024), by Gregorian date, lunar date
// and solar term, and the one-off days the State Council added (2015-09-03).
// Known wherever the lunar data is, from 1950 (the law's first full year) to
// 2100, before any yearly notice arranges the days around them.

// A statutory holiday: its day and name. A day that two holidays fall on
// is one statutory day, named by both (国庆节、中秋节).
struct StatutoryDay {
  std::int64_t day = 0;  // day number (civil_date.h)
  std::string name;
};

// The years the statutory days are known for.
inline constexpr std::int32_t kStatutoryFirstYear = 1950;
inline constexpr std::int32_t kStatutoryLastYear = 2100;
// Faces say kStatutoryUnknownText (messages.h) of a span beyond them.

// Returns: every statutory day from 1950 to 2100, rising.
std::span<const StatutoryDay> StatutoryDays();

// Returns: the statutory day on day number `day`, or null.
const StatutoryDay* StatutoryDayOn(std::int64_t day);

// Returns: how many statutory days lie in the day numbers [first, last).
std::int64_t StatutoryDaysIn(std::int64_t first, std::int64_t last);

// Returns: whether the statutory days are known for every day of [first,
// last): all of it lies in 1950 to 2100.
bool StatutoryKnownIn(std::int64_t first, std::int64_t last);

}  // namespace kelvaro
