/*
 * Splits UTF-8 text into the characters a user sees and uses those boundaries to trim an edit that
 * exceeds a limit. EditLimit remembers the previous text, LimitUserEdit compares it with the new
 * one to find what was inserted, and only that insertion is shortened. Offsets are bytes
 * throughout, while limits count characters.
 */
#include "input_limit.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "utf8.h"

namespace kelvaro {

namespace {

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Code points that belong to the character before them: combining marks,
// variation selectors, emoji skin tones and tag characters.
bool Extends(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) ||
         In(c, 0x0610, 0x061A) || In(c, 0x064B, 0x065F) || In(c, 0x0E31, 0x0E31) ||
         In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) || In(c, 0x1AB0, 0x1AFF) ||
         In(c, 0x1DC0, 0x1DFF) || In(c, 0x200C, 0x200C) || In(c, 0x20D0, 0x20FF) ||
         In(c, 0x3099, 0x309A) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) ||
         In(c, 0x1F3FB, 0x1F3FF) || In(c, 0xE0020, 0xE007F) || In(c, 0xE0100, 0xE01EF);
}

// Apart from Extends because it also binds the code point after it.
constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsRegionalIndicator(char32_t c) { return In(c, 0x1F1E6, 0x1F1FF); }

}  // namespace

std::vector<std::size_t> CharacterBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  bool joined = false;          // the previous code point was a zero-width joiner
  bool open_flag_half = false;  // an unpaired regional indicator precedes
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> decoded = DecodeUtf8(text, at);
    if (!decoded) {
      // Advancing one byte keeps the loop moving, and the reset stops a joiner or flag half from
      // reaching across the bad byte.
      boundaries.push_back(at);
      ++at;
      joined = open_flag_half = false;
      continue;
    }
    const char32_t c = decoded->code_point;
    const bool continues = !boundaries.empty() && (Extends(c) || c == kZeroWidthJoiner || joined ||
                                                   (open_flag_half && IsRegionalIndicator(c)));
    if (!continues) boundaries.push_back(at);
    // A second indicator closes the pair, so four in a row make two flags: the third starts a new
    // character.
    open_flag_half = IsRegionalIndicator(c) && !(continues && open_flag_half);
    joined = c == kZeroWidthJoiner;
    at += decoded->length;
  }
  boundaries.push_back(text.size());
  return boundaries;
}

LimitedEdit LimitUserEdit(std::string_view before, std::string_view after, std::size_t limit) {
  const std::vector<std::size_t> boundaries = CharacterBoundaries(after);
  // The list also holds the end offset, so it is never empty and has one entry more than there are
  // characters.
  if (boundaries.size() - 1 <= limit) return {std::string(after), after.size()};

  // The edit replaced what lies between a common head and a common tail;
  // both end on whole characters of `after`.
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  // The tail may not reuse bytes of the head: for "11" becoming "111" the head takes 2 and the
  // tail 0.
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  // Bytes were compared, so head may stop inside a character, as between two emoji sharing their
  // first bytes. It is rounded down here and the tail's start up below, so the whole character
  // counts as inserted.
  const auto head_end = std::upper_bound(boundaries.begin(), boundaries.end(), head) - 1;
  const auto tail_start =
      std::lower_bound(boundaries.begin(), boundaries.end(), after.size() - tail);
  const auto around = static_cast<std::size_t>((head_end - boundaries.begin()) +
                                               (boundaries.end() - 1 - tail_start));
  const auto inserted = static_cast<std::size_t>(tail_start - head_end);
  // Testing around first keeps the unsigned subtraction from wrapping. With limit 10, "200924"
  // becoming "2009ABCDEFGH24" has 6 around and 8 inserted, so 4 are kept and the cut is at byte 8.
  const std::size_t kept = around >= limit ? 0 : std::min(inserted, limit - around);

  const std::size_t cut = *(head_end + static_cast<std::ptrdiff_t>(kept));
  std::string text(after.substr(0, cut));
  text += after.substr(*tail_start);
  return {std::move(text), cut};
}

std::optional<LimitedEdit> EditLimit::UserChanged(std::string_view after) {
  // An unchanged text is let through even when over the limit, as after a long program write.
  if (limit_ == 0 || after == before_) {
    before_ = after;
    return std::nullopt;
  }
  LimitedEdit kept = LimitUserEdit(before_, after, limit_);
  // Stored before returning, so that a later report of the kept text counts as unchanged.
  before_ = kept.text;
  if (kept.text == after) return std::nullopt;
  return kept;
}

}  // namespace kelvaro
