#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// UTF-8 as the tool meets it in what users type and scripts send: bytes that
// may be anything.

struct Utf8Char {
  char32_t code_point;
  std::size_t length;  // in bytes, 1-4
};

// Returns: the code point that starts at byte `at` of `text`, or nothing for
// a byte that does not start valid UTF-8 (overlong forms and surrogates
// included). Requires: at < text.size().
std::optional<Utf8Char> DecodeUtf8(std::string_view text, std::size_t at);

// Returns: `text` as a JSON string, quotes included: each byte that is not
// valid UTF-8 becomes U+FFFD, control characters are escaped, and so is "<",
// so the string may also stand inside an HTML <script> element.
std::string JsonString(std::string_view text);

// Returns: `text` safe to write to a terminal: each byte that is not valid
// UTF-8 and each control character (C0, DEL and C1) become \xHH, so that no
// input can move the cursor or change the terminal's state, and what is
// shown says which bytes were there. A backslash stays as it is (a Windows
// path prints as C:\Users\...), but for one before x and two hex digits,
// which is doubled, so that an escape cannot be forged.
std::string PrintableText(std::string_view text);

}  // namespace kelvaro
