#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "civil_date.h"

namespace kelvaro {

// The tool's one reader and one writer of date texts.

// What NormalizeDate made of a typed date.
struct NormalizedDate {
  // The text to show in the field: canonical "YYYY-MM-DD" where hyphens could
  // be put in, the input unchanged when its length is out of bounds.
  std::string text;
  // The day `text` names, when it exists.
  std::optional<CivilDate> date;
  // The first problem found, to show the user (a text of notices.h); empty
  // exactly when `date` is set.
  std::string_view notice;
};

// Turns "YYYYMMDD", "YYYY-MM-DD" or a mix of the two into "YYYY-MM-DD" and
// checks the month and the day. Shows nothing: the caller shows the notice.
// Throws: EConvertError when a piece of a 10-byte result is not an integer.
NormalizedDate NormalizeDate(std::string_view input);

// NormalizeDate for a caller that reads many dates: the text to show is
// `input` itself unless hyphens went in, and only then is it written, into
// `changed` (whose memory the caller keeps from one date to the next). The
// rest goes to `reading`, in place: a result copied out of a return slot
// stalls on the stores that just built it, a cost a batch of a million
// lines notices.
// Throws: as NormalizeDate; `changed` and `reading` are then unspecified.
struct DateReading {
  std::optional<CivilDate> date;
  std::string_view notice;
  bool changed = false;  // the text to show is `changed`, not the input
};
void ReadDate(std::string_view input, std::string& changed, DateReading& reading);

// Returns: `date` in the 10 characters NormalizeDate reads back: the year as
// four digits, or a minus and three ("2009-12-24", "-001-12-31"), then
// "-MM-DD".
// Requires: a year from -999 to 9999, a month 1-12 and a day 1-31.
std::string CanonicalDateText(const CivilDate& date);

// The years a date's 10 characters hold, and so the years the tool reads,
// writes and counts in, on every face.
inline constexpr std::int32_t kFirstYear = -999;
inline constexpr std::int32_t kLastYear = 9999;

// The most days or working days a date may be moved: more would leave those
// years from any day in them (every week holds a working day). A bound that
// keeps the arithmetic far from overflow; a result is still checked.
inline constexpr std::int64_t kMaxDaysMoved = std::int64_t{kLastYear - kFirstYear + 1} * 366;

// Returns: whether a date may be moved by `n` days or working days, either
// way (kMaxDaysMoved).
constexpr bool MoveAllowed(std::int64_t n) { return n >= -kMaxDaysMoved && n <= kMaxDaysMoved; }

// Returns: whether `year`, or the year of day number `day`, is one of them.
constexpr bool InToolYears(std::int64_t year) { return year >= kFirstYear && year <= kLastYear; }
bool DayInToolYears(std::int64_t day);

}  // namespace kelvaro
