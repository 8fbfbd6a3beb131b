#include "output_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Every length of number, the edges where a digit is added, and the 64-bit
// ends, each beside a text before and after it.
TEST(OutputBufferTest, NumbersAreWrittenAsTheirDecimalDigits) {
  constexpr std::int64_t kCases[] = {
      0,
      1,
      9,
      10,
      11,
      99,
      100,
      101,
      365,
      999,
      1000,
      3652,
      9999,
      10000,
      99999,
      100000,
      123456789,
      1000000000000,
      999999999999999999,
      -1,
      -9,
      -10,
      -999,
      -1000,
      -123456789,
      std::numeric_limits<std::int64_t>::max(),
      std::numeric_limits<std::int64_t>::min(),
  };
  for (const std::int64_t value : kCases) {
    std::ostringstream stream;
    OutputBuffer out(stream);
    out.Append("[");
    out.AppendNumber(value);
    out.Append("]");
    out.Write();
    EXPECT_EQ(stream.str(), "[" + std::to_string(value) + "]");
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
