#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// The ordinary week: which days of it are days off. Day numbers are those of
// civil_date.h, whose Weekday gives 0 for Monday up to 6 for Sunday.
class Weekend {
 public:
  // Saturday and Sunday.
  Weekend() : Weekend(0b110'0000) {}

  // Returns: the weekend a comma list of "mon" ... "sun" names ("fri,sat")
  // gives, or "none" (every day a working day); nothing for an empty list, a
  // name it does not know, or all seven days (a week must keep a working
  // day).
  static std::optional<Weekend> Parse(std::string_view list);

  // Returns: the list Parse reads back, Monday first: "sat,sun", or "none".
  std::string Text() const;

  // Returns: whether weekday `weekday` (0 Monday ... 6 Sunday) is a day off.
  bool IsOff(int weekday) const { return (mask_ >> weekday & 1U) != 0; }

  // Returns: the working days among the day numbers [first, last); 0 when
  // last <= first. Constant time.
  std::int64_t WorkdaysIn(std::int64_t first, std::int64_t last) const;

  // Returns: the day `n` working days after `from` (before it, for a
  // negative n), counting from the day after: `from` itself is none of them,
  // and n = 0 gives `from`. Constant time.
  std::int64_t AddWorkdays(std::int64_t from, std::int64_t n) const;

  friend bool operator==(const Weekend&, const Weekend&) = default;

 private:
  explicit Weekend(unsigned mask);

  // The working days among the day numbers from a Monday up to `day`.
  std::int64_t WorkdaysBefore(std::int64_t day) const;
  // The smallest day x with WorkdaysBefore(x) == t.
  std::int64_t FirstWithWorkdaysBefore(std::int64_t t) const;

  unsigned mask_;                         // bit 0 Monday ... bit 6 Sunday: off
  std::int64_t per_week_ = 0;             // working days in a week, 1-7
  std::array<std::int64_t, 8> before_{};  // working days among a week's first i days
};

}  // namespace kelvaro
