#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

// Text for a stream, gathered in one buffer and written in large blocks.
// Each piece is copied straight into place: no length scan of a literal, no
// out-of-line call for a few bytes, no buffer between a number and its
// digits. A batch of a million lines appends tens of millions of pieces, so
// the small functions here are forced inline, where the compiler would
// weigh them one at a time.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(out), data_(2 * kBlock) {}

  [[gnu::always_inline]] void Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
  }

  [[gnu::always_inline]] void AppendNumber(std::int64_t value) {
    constexpr std::size_t kDigits = 20;  // a sign and 19 digits: any 64-bit value
    char* const at = Room(kDigits);
    if (value >= 0 && value < 10) {  // most parts of an answer: months, weekdays
      *at = static_cast<char>('0' + value);
      ++used_;
      return;
    }
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kDigits, value).ptr - at);
  }

  // Writes what is gathered once it fills a block: call between answers.
  // Returns: whether it wrote.
  bool WriteIfFull() {
    if (used_ < kBlock) return false;
    Write();
    return true;
  }

  // Writes what is gathered.
  void Write() {
    out_.write(data_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  // Returns: where `size` more bytes go, with room for them.
  [[gnu::always_inline]] char* Room(std::size_t size) {
    if (data_.size() - used_ < size) Grow(size);
    return data_.data() + used_;
  }

  void Grow(std::size_t size) { data_.resize(2 * data_.size() + size); }

  std::ostream& out_;
  std::vector<char> data_;
  std::size_t used_ = 0;
};
