#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace kelvaro {

// The one answer every count and every date moved gives (DaySpan::Count,
// MoveDate), and the one policy that says what a face makes of an answer
// its calendar cannot give. Two scalars and a year, so that an array loop
// keeps it in registers.

// Why an answer is not the calendar's.
enum class Reason : std::uint8_t {
  kNone,              // known: by the calendar, or by the weekend alone without one
  kYearsLacking,      // the calendar lacks a year the span or walk reaches: the
                      // value is the weekend's instead (kNoStandIn where a date
                      // by the weekend would lie past the tool's years)
  kStatutoryUnknown,  // statutory days asked beyond the years they are known: no value
  kOutOfRange,        // a date moved past the years the tool takes: no value
};

struct Outcome {
  // The count, or the day number of a date moved: by the calendar when
  // Known(), by the weekend alone for kYearsLacking, else meaningless.
  std::int64_t value = 0;
  Reason reason = Reason::kNone;
  // For kYearsLacking of a walk (a date moved): the first year it reached
  // that the calendar lacks. A span's years are asked of the span
  // (DaySpan::UnknownYears), which a loop rarely needs.
  std::int32_t year = 0;

  bool Known() const { return reason == Reason::kNone; }
};

// The value of a kYearsLacking outcome whose date by the weekend would lie
// past the tool's years: the weekend cannot stand in.
inline constexpr std::int64_t kNoStandIn = std::numeric_limits<std::int64_t>::min();

// What a count into years a calendar lacks gives, as every face lets the
// caller choose: an error ("raise"), the weekend's answer ("weekend"), or
// no value ("null": SQL's NULL, Python's mask, JSON's null).
enum class Lacking : std::uint8_t { kRaise, kWeekend, kNull };
// Their names, as faces take them and their messages list them:
// kLackingChoices (messages.h).

// Returns: the policy `text` names ("raise", "weekend", "null"), or nothing.
std::optional<Lacking> ParseLacking(std::string_view text);

// What a face gives for an outcome under a policy.
enum class Given : std::uint8_t { kValue, kNull, kError };

// Returns: kValue for a known outcome, and for lacking years by the weekend
// when asked (and it can stand in); kNull for an outcome with no value
// where null is asked (a date out of range excepted); else kError, which
// the face words by ErrorReason.
constexpr Given Give(const Outcome& outcome, Lacking lacking) {
  switch (outcome.reason) {
    case Reason::kNone:
      return Given::kValue;
    case Reason::kYearsLacking:
      if (lacking == Lacking::kWeekend) {
        return outcome.value == kNoStandIn ? Given::kError : Given::kValue;
      }
      break;
    case Reason::kStatutoryUnknown:
      break;
    case Reason::kOutOfRange:
      return Given::kError;
  }
  return lacking == Lacking::kNull ? Given::kNull : Given::kError;
}

// Returns: the reason an error that Give gave is worded by: the outcome's,
// or kOutOfRange where the weekend was asked to stand in and cannot.
constexpr Reason ErrorReason(const Outcome& outcome, Lacking lacking) {
  if (outcome.reason == Reason::kYearsLacking && lacking == Lacking::kWeekend) {
    return Reason::kOutOfRange;
  }
  return outcome.reason;
}

}  // namespace kelvaro
