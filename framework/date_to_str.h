#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

// Short date formats in the tool's own notation, case-insensitive:
//   y, yy      the year's last two digits     yyy or more  all four digits
//   m          the month, no leading zero     mm           two digits
//   d          the day, no leading zero       dd           two digits
//   /          the date separator             anything else is copied
inline constexpr std::string_view kDefaultShortDateFormat = "m/d/yy";

// Returns: `date` rendered by `format`.
// Preconditions: runs of m and d are at most two long (ShortDateFormatFor
// never yields longer ones).
std::string DateToStr(const CivilDate& date, std::string_view format, char date_separator = '/');

// Returns: the short date format for a locale's pattern in the d/M/y notation
// of Windows and CLDR, where "M" is the month and quoted text is literal; the
// default when there is no pattern or it needs more than the notation above
// can say (month or day names, eras, a literal letter y, m or d).
std::string ShortDateFormatFor(std::optional<std::string_view> pattern);
