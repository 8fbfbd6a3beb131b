#pragma once

#include <exception>
#include <string>
#include <utility>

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
