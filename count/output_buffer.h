#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

namespace kelvaro {

// Text for a stream, gathered in one buffer and written in large blocks.
// Each piece is copied straight into place: no length scan of a literal, no
// out-of-line call for a few bytes. A batch of a million lines appends tens
// of millions of pieces, so the small functions here are forced inline,
// where the compiler would weigh them one at a time.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(out), data_(2 * kBlock) {}

  [[gnu::always_inline]] void Append(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    used_ += text.size();
  }

  [[gnu::always_inline]] void AppendNumber(std::int64_t value) {
    // The digits go in place from the last, two at a time: a count of a few
    // digits takes a division or two by 100 and no call (std::to_chars makes
    // two).
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // How many: the bits times 1233 / 4096 (just under log10 2) give the
    // digits or one less, and the power of ten then decides.
    const auto estimate = static_cast<std::size_t>(std::bit_width(magnitude | 1) * 1233 >> 12);
    const std::size_t digits = estimate + (magnitude >= kPowersOfTen[estimate] ? 1 : 0);
    char* const at = Room(1 + digits);
    if (value < 0) *at = '-';
    char* const first = at + (value < 0 ? 1 : 0);
    char* last = first + digits;
    used_ += static_cast<std::size_t>(last - at);
    while (magnitude >= 10) {
      last -= 2;
      std::memcpy(last, &kDigitPairs[2 * (magnitude % 100)], 2);
      magnitude /= 100;
    }
    if (last != first) *first = static_cast<char>('0' + magnitude);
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

  // 0, then 10 to 10^19: the least number of each estimate that has one
  // digit more.
  static constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = power *= 10;
    return powers;
  }();

  // "00" "01" ... "99", for writing two digits at once.
  static constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();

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

}  // namespace kelvaro
