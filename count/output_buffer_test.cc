#include "output_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace kelvaro {

namespace {

std::string Written(std::int64_t value) {
  std::ostringstream stream;
  OutputBuffer out(stream);
  out.Append("[");
  out.AppendNumber(value);
  out.Append("]");
  out.Write();
  return stream.str();
}

// Each number of digits at its edges, both signs: where the count of digits
// is estimated from the bits, one off shows here.
TEST(OutputBufferTest, EveryLengthOfNumberHasItsDigits) {
  for (std::int64_t power = 1;; power *= 10) {
    for (const std::int64_t value : {power - 1, power, power + 1, -power, 1 - power}) {
      EXPECT_EQ(Written(value), "[" + std::to_string(value) + "]");
    }
    if (power == 1'000'000'000'000'000'000) break;  // 10^19 is past 64 bits
  }
}

TEST(OutputBufferTest, NumbersOfNoteAndTheEnds) {
  using Limits = std::numeric_limits<std::int64_t>;
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{365}, std::int64_t{-999},
                                   std::int64_t{123456789}, Limits::max(), Limits::min()}) {
    EXPECT_EQ(Written(value), "[" + std::to_string(value) + "]");
  }
}

// Numbers appended past the first block arrive whole and in order.
TEST(OutputBufferTest, ManyNumbersArriveInOrder) {
  std::ostringstream stream;
  std::string expected;
  OutputBuffer out(stream);
  for (std::int64_t value = -200000; value <= 200000; value += 7) {
    out.AppendNumber(value);
    out.Append("\n");
    out.WriteIfFull();
    expected += std::to_string(value) + "\n";
  }
  out.Write();
  EXPECT_EQ(stream.str(), expected);
}

}  // namespace

}  // namespace kelvaro
