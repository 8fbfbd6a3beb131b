#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

// The input limit of an edit counts characters as the user sees them: a
// letter with its combining marks, an emoji with its modifiers and joined
// parts, a flag. It holds back what the user types or pastes, never a text
// the program writes, so a write-back longer than the limit shows whole and
// the user can only shorten it.

// Returns: the byte offsets at which the characters of UTF-8 `text` start,
// followed by text.size(). A byte that is not valid UTF-8 is a character of
// its own.
std::vector<std::size_t> CharacterBoundaries(std::string_view text);

struct LimitedEdit {
  std::string text;
  std::size_t cursor = 0;  // in bytes: just after what was kept of the insertion
};

// Returns: what the field keeps of a user's edit that turned `before` into
// `after`: the characters put in are kept from the first on, as many as fit
// with the characters around them within `limit` (none when those alone
// reach it), and only whole characters. `after` itself when it fits.
LimitedEdit LimitUserEdit(std::string_view before, std::string_view after, std::size_t limit);

// One edit's limit at work: it keeps the text as it stood before each change
// the user makes, which the program's own writes set.
class EditLimit {
 public:
  // A `limit` of 0 holds nothing back.
  explicit EditLimit(std::size_t limit = 0) : limit_(limit) {}

  // The program wrote `text`; it stays whole, however long.
  void Written(std::string_view text) { before_ = text; }

  // Returns: what the edit is to show after the user changed its text to
  // `after`, when that is not `after` itself.
  std::optional<LimitedEdit> UserChanged(std::string_view after);

 private:
  std::size_t limit_;
  std::string before_;
};

}  // namespace kelvaro
