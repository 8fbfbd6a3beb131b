#pragma once

#include <string>
#include <string_view>

// What NormalizeDate makes of a typed date.
struct NormalizedDate {
  // The text to show in the field: canonical "YYYY-MM-DD" where hyphens could
  // be inserted, the input unchanged when its length is out of bounds.
  std::string text;
  // True when `text` is canonical and names a day that exists; exactly when
  // no notice was shown.
  bool exists = false;
};

// Turns "YYYYMMDD", "YYYY-MM-DD" or a mix of the two into "YYYY-MM-DD" and
// checks the month and the day, showing at most one notice for the first
// problem found.
// Throws: EConvertError when a piece of a 10-byte result is not an integer;
// then no notice is shown.
NormalizedDate NormalizeDate(std::string_view input);
