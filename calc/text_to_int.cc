#include "text_to_int.h"

#include <algorithm>
#include <optional>
#include <string>

#include "exception.h"

namespace kelvaro {

namespace {

std::optional<unsigned> DigitValue(char c, unsigned base) {
  unsigned value = 0;
  if (c >= '0' && c <= '9') {
    value = static_cast<unsigned>(c - '0');
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = static_cast<unsigned>(c - 'a') + 10;
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = static_cast<unsigned>(c - 'A') + 10;
  } else {
    return std::nullopt;
  }
  return value;
}

// Returns: the value of `digits` in `base` if it is a non-empty run of digits
// of that base whose value does not exceed `limit`.
// The running value never exceeds limit * base + base - 1 < 2^37, so the
// 64-bit accumulator cannot overflow however long the text is.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, unsigned base,
                                         std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const std::optional<unsigned> digit = DigitValue(c, base);
    if (!digit || value > limit) return std::nullopt;
    value = value * base + *digit;
  }
  if (value > limit) return std::nullopt;
  return value;
}

std::optional<std::int32_t> Parse(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      // Eight significant hex digits are the whole 32-bit pattern; leading
      // zeros are free.
      const auto pattern = ParseDigits(text.substr(prefix.size()), 16, 0xFFFF'FFFFu);
      if (!pattern) return std::nullopt;
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(*pattern));
    }
  }

  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  const auto magnitude = ParseDigits(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

// Every text the fast path below does not take: the whole grammar, and the
// failure. Kept out of line, so that the fast path stays a small leaf.
[[gnu::noinline]] std::int32_t TextToIntByGrammar(std::string_view text) {
  if (const auto value = Parse(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
  // Date pieces are short runs of plain digits; nine digits cannot overflow,
  // so they are read without the grammar's detours.
  if (!text.empty() && text.size() <= 9) {
    std::int32_t value = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (digits) return value;
  }
  return TextToIntByGrammar(text);
}

}  // namespace kelvaro
