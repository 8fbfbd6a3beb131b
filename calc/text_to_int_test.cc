#include "text_to_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exception.h"

namespace kelvaro {

namespace {

using namespace std::string_view_literals;

struct ValidCase {
  std::string_view text;
  std::int32_t value;
};

constexpr ValidCase kValidTable[] = {
    {"0", 0},
    {"2009", 2009},
    {"0012", 12},
    {"+7", 7},
    {"-7", -7},
    {"-0", 0},
    {"   42", 42},  // leading spaces are skipped
    {" -3", -3},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"00000000000002147483647", 2147483647},  // leading zeros do not count
    {"$1F", 31},
    {"x1f", 31},
    {"X10", 16},
    {"0x10", 16},
    {"0XfF", 255},
    {" $A", 10},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", -2147483647 - 1},  // the 32-bit pattern
    {"$FFFFFFFF", -1},
    {"$000000000FFFFFFFF", -1},  // eight significant digits, zeros before them free
    {"0x0", 0},
};

TEST(TextToIntTest, AcceptsTheGrammar) {
  for (const ValidCase& c : kValidTable) {
    EXPECT_EQ(TextToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

constexpr std::string_view kInvalidTable[] = {
    "",
    " ",
    "\t1",  // tabs do not lead
    "1 ",   // nothing trails
    "1\n",
    "+",
    "-",
    "+-1",  // one sign at most
    "--1",
    "- 1",  // the sign stands directly before the digits
    "1-",
    "ab",
    "12ab",
    "1.5",
    "2147483648",
    "-2147483649",
    "99999999999999999999999",
    "$",  // a prefix without digits
    "0x",
    "x",
    "-$1",  // hexadecimal takes no sign
    "+0x1",
    "$1G",
    "$100000000",  // nine significant digits
    "0x 1",
    "1\0"sv,
    "\xE5\xB9\xB4",  // a Chinese character
};

TEST(TextToIntTest, RejectsEverythingElseWithTheWholeText) {
  for (const std::string_view text : kInvalidTable) {
    try {
      TextToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(TextToIntTest, ConversionErrorIsAnException) { EXPECT_THROW(TextToInt("ab"), Exception); }

}  // namespace

}  // namespace kelvaro
