#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace kelvaro {

// The root of the failures that travel to the one error report. It keeps its
// message as bytes, NULs included, so the report shows exactly what was
// raised.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Raised by TextToInt for a text that is not an integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Returns: the text of the error report for `message`: a full stop is added
// when the message is not empty and its last byte lies above "." in byte
// order, so letters, digits and Chinese text get one; ".", "!", ",", "-" and
// a space do not.
inline std::string ReportText(std::string_view message) {
  std::string text(message);
  // Compared as unsigned bytes, so UTF-8 lead and trail bytes count above ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace kelvaro
