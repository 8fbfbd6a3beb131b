#pragma once

namespace kelvaro {

// The days of a year by its leap flag: 366 for a leap year, else 365. The
// count itself never walks years; tests and fuzz targets sum them as the
// slow, obviously right way to count.
inline int YearLength(bool leap) { return leap ? 366 : 365; }

}  // namespace kelvaro
