#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar.h"

// What NormalizeDate made of a typed date.
struct NormalizedDate {
  // The text to show in the field: canonical "YYYY-MM-DD" where hyphens could
  // be put in, the input unchanged when its length is out of bounds.
  std::string text;
  // The day `text` names, when it exists.
  std::optional<CivilDate> date;
  // The first problem found, to show the user; empty exactly when `date` is
  // set.
  std::string_view notice;
};

// Turns "YYYYMMDD", "YYYY-MM-DD" or a mix of the two into "YYYY-MM-DD" and
// checks the month and the day. Shows nothing: the caller shows the notice.
// Throws: EConvertError when a piece of a 10-byte result is not an integer.
NormalizedDate NormalizeDate(std::string_view input);
