#include "gregorian.h"

namespace kelvaro {

CivilDate GregorianDateOf(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);                    // [0, 146096]
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // [0, 365]
  const unsigned mp = (5 * doy + 2) / 153;                       // [0, 11]
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;               // [1, 31]
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;                  // [1, 12]
  return {static_cast<std::int32_t>(y + (m <= 2 ? 1 : 0)), static_cast<std::int32_t>(m),
          static_cast<std::int32_t>(d)};
}

std::int64_t DayNumberOfGregorianByDate(std::int64_t z) {
  const CivilDate date = GregorianDateOf(z);
  if (date.day > DaysInMonth(date.month, LeapYear(date.year))) return kNoDay;
  return DayNumber(date);
}

std::int64_t GregorianDayOfDayNumberByDate(std::int64_t day) {
  const CivilDate date = DateOfDayNumber(day);
  return GregorianDayOf(date.year, static_cast<unsigned>(date.month),
                        static_cast<unsigned>(date.day));
}

}  // namespace kelvaro
