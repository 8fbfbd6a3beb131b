#include "normalize_date.h"

#include <charconv>

#include "messages.h"
#include "notices.h"
#include "text_to_int.h"

namespace kelvaro {

// The messages name the tool's years as kFirstYear and kLastYear are.
static_assert(kFirstYear == -999 && kLastYear == 9999 && kToolYearRange == "-999 to 9999");

namespace {

// Reads "YYYY-MM-DD" of plain digits, which is what scripts and the window's
// own writes mostly hold, without the general grammar: TextToInt reads such
// pieces to the same numbers.
// (An out parameter, not an optional: the pieces then stay in registers,
// where an optional built piece by piece and returned whole stalls the load
// of it, which a batch of a million lines notices.)
[[gnu::always_inline]] inline bool ReadDigits(std::string_view text, CivilDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // A byte below '0' wraps around: any byte but a digit gives more than 9.
  const auto digit = [&](std::size_t i) { return static_cast<unsigned>(text[i] - '0'); };
  for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (digit(i) > 9) return false;
  }
  date = {static_cast<std::int32_t>(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3)),
          static_cast<std::int32_t>(digit(5) * 10 + digit(6)),
          static_cast<std::int32_t>(digit(8) * 10 + digit(9))};
  return true;
}

// Appends `value` with leading zeros to `digits` digits.
void AppendPadded(std::string& text, std::int32_t value, std::size_t digits) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const auto size = static_cast<std::size_t>(end - buffer);
  if (size < digits) text.append(digits - size, '0');
  text.append(buffer, end);
}

// The month and day checks of a date read: one notice at most, as an
// impossible month has no day to check.
[[gnu::always_inline]] inline void Check(const CivilDate& date, DateReading& reading) {
  if (date.month < 1 || date.month > 12) {
    reading.notice = kNoSuchMonthNotice;
  } else if (date.day < 1 ||
             // Every month has 28 days: only a later day needs its length.
             (date.day > 28 && date.day > DaysInMonth(date.month, LeapYear(date.year)))) {
    reading.notice = kNoSuchDayNotice;
  } else {
    reading.date = date;
  }
}

// ReadDate for any text but a canonical one of plain digits: the steps as
// they stand, apart so that the common case keeps few registers.
[[gnu::noinline]] void ReadOtherDate(std::string_view input, std::string& changed,
                                     DateReading& reading) {
  // Lengths count bytes: 8 for "YYYYMMDD" up to 10 for "YYYY-MM-DD".
  if (input.size() < 8) {
    reading.notice = kTooShortNotice;
    return;
  }
  if (input.size() > 10) {
    reading.notice = kTooLongNotice;
    return;
  }

  // A hyphen goes in after the fourth byte unless the fifth is one, then
  // after the seventh unless the eighth is one. Only these two bytes are
  // looked at; every other byte is left for TextToInt to judge.
  std::string_view s = input;
  if (input[4] != '-' || input[7] != '-') {
    changed.assign(input);
    if (changed[4] != '-') changed.insert(4, 1, '-');
    if (changed[7] != '-') changed.insert(7, 1, '-');
    s = changed;
    reading.changed = true;
  }
  if (s.size() != 10) {
    reading.notice = kBadFormatNotice;
    return;
  }
  CivilDate date;
  if (!ReadDigits(s, date)) {
    date = {TextToInt(s.substr(0, 4)), TextToInt(s.substr(5, 2)), TextToInt(s.substr(8, 2))};
  }
  Check(date, reading);
}

}  // namespace

void ReadDate(std::string_view input, std::string& changed, DateReading& reading) {
  reading = {};
  // What scripts and the window's own writes mostly hold: a canonical text
  // of plain digits, which the steps would leave as it is.
  CivilDate date;
  if (ReadDigits(input, date)) return Check(date, reading);
  ReadOtherDate(input, changed, reading);
}

NormalizedDate NormalizeDate(std::string_view input) {
  std::string changed;
  DateReading reading;
  ReadDate(input, changed, reading);
  return {reading.changed ? std::move(changed) : std::string(input), reading.date, reading.notice};
}

bool DayInToolYears(std::int64_t day) {
  static const std::int64_t first = DayNumber({kFirstYear, 1, 1});
  static const std::int64_t last = DayNumber({kLastYear, 12, 31});
  return day >= first && day <= last;
}

std::string CanonicalDateText(const CivilDate& date) {
  // A negative year keeps the year's four characters: its minus takes the
  // place of a digit, as the reader reads it.
  std::string text;
  if (date.year < 0) text += '-';
  AppendPadded(text, date.year < 0 ? -date.year : date.year, date.year < 0 ? 3 : 4);
  text += '-';
  AppendPadded(text, date.month, 2);
  text += '-';
  AppendPadded(text, date.day, 2);
  return text;
}

}  // namespace kelvaro
