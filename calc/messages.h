#pragma once

#include <string_view>

namespace kelvaro {

// The English texts that more than one place says (kelvaro-count's
// messages, Python's and SQL's errors), in one place beside notices.h,
// which holds the Chinese ones. A face puts its own names (an option, an
// argument, a position) around them. The files that state a range the
// texts name check them against it (normalize_date.cc, statutory.cc).

// The years the tool takes (kFirstYear to kLastYear), as messages name them.
inline constexpr std::string_view kToolYearRange = "-999 to 9999";
inline constexpr std::string_view kOutsideToolYears = "outside the years -999 to 9999";
static_assert(kOutsideToolYears.ends_with(kToolYearRange));

// A date moved past the tool's years.
inline constexpr std::string_view kResultOutOfRangeMessage =
    "the result lies outside the years -999 to 9999";
static_assert(kResultOutOfRangeMessage.ends_with(kOutsideToolYears));

// Statutory days asked of a span beyond the years the law's are known
// (kStatutoryFirstYear to kStatutoryLastYear).
inline constexpr std::string_view kStatutoryUnknownText =
    "statutory days are known from 1950 to 2100";

// The policies for years a calendar lacks (Lacking), as faces take them
// and their messages list them.
inline constexpr std::string_view kLackingChoices = "raise, weekend or null";

// A legal period shorter than PeriodAllowed takes.
inline constexpr std::string_view kPeriodTooShortText = "a period is 1 or more";

}  // namespace kelvaro
