/*
 * Decodes UTF-8 one code point at a time and builds two kinds of escaped text on that decoder.
 * Both writers walk the input from the front, stepping by the decoded length, or by one byte where
 * decoding fails, so the walk always moves on. JsonString loses the value of a bad byte to a
 * replacement character, while PrintableText keeps it as hex.
 */
#include "utf8.h"

namespace kelvaro {

std::optional<Utf8Char> DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Char{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest code point that needs the chosen length: C0 AF decodes to 0x2F, below 0x80, and
  // is refused at the end as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // Must precede the loop, which would otherwise read past a sequence cut short by the end of
  // `text`.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return Utf8Char{value, length};
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> c = DecodeUtf8(text, at);
    if (!c) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so E5 B9 followed by "-" gives two replacement characters and "-" is
      // still read.
      ++at;
      continue;
    }
    if (c->code_point == '"' || c->code_point == '\\') {
      out += '\\';
      out += text[at];
    } else if (c->code_point < 0x20 || c->code_point == '<') {
      constexpr char kHex[] = "0123456789abcdef";
      // The code point is at most 0x3C here, so two hex digits are enough: "<" gives 3 and c.
      out += "\\u00";
      out += kHex[c->code_point >> 4];
      out += kHex[c->code_point & 0xF];
    } else {
      out.append(text.substr(at, c->length));
    }
    at += c->length;
  }
  return out + '"';
}

namespace {

// Whether `x` and two hex digits start at byte `at` of `text`: what a
// backslash before them would read as.
bool IsEscapeAfter(std::string_view text, std::size_t at) {
  const auto hex = [&](std::size_t i) {
    // Past the end counts as NUL, no hex digit, so a short tail is no escape.
    const char c = i < text.size() ? text[i] : '\0';
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  };
  return at < text.size() && text[at] == 'x' && hex(at + 1) && hex(at + 2);
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> c = DecodeUtf8(text, at);
    if (!c) {
      escape(static_cast<unsigned char>(text[at++]));
      continue;
    }
    const char32_t u = c->code_point;
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
      // Escapes the encoded bytes, not the code point: U+009B becomes \xC2\x9B.
      for (std::size_t i = 0; i < c->length; ++i) escape(static_cast<unsigned char>(text[at + i]));
    } else if (u == '\\' && IsEscapeAfter(text, at + 1)) {
      out += "\\\\";  // doubled only where it would read as an escape
    } else {
      out.append(text.substr(at, c->length));
    }
    at += c->length;
  }
  return out;
}

}  // namespace kelvaro
