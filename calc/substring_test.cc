#include "substring.h"

#include <gtest/gtest.h>

namespace {

struct SubCase {
  const char* s;
  int from;
  int count;
  const char* expected;
};

constexpr SubCase kSubTable[] = {
    {"2009-12-24", 1, 4, "2009"},
    {"2009-12-24", 6, 2, "12"},
    {"2009-12-24", 9, 2, "24"},
    {"2009-12-24", 9, 5, "24"},  // cut short at the end
    {"2009-12-24", 10, 2, "4"},
    {"2009-12-24", 11, 1, ""},  // past the end
    {"2009-12-24", 0, 3, "200"},
    {"2009-12-24", -5, 3, "200"},  // from below 1 counts as 1
    {"2009-12-24", 3, 0, ""},
    {"2009-12-24", 3, -1, ""},  // no count
    {"", 1, 1, ""},
    {"", 0, 0, ""},
    {"ab", 2, 2147483647, "b"},
    {"ab", -2147483647 - 1, 1, "a"},  // extreme ints stay defined
};

TEST(SubTest, FollowsTheSubstringRule) {
  for (const SubCase& c : kSubTable) {
    EXPECT_EQ(Sub(c.s, c.from, c.count), c.expected)
        << "Sub(\"" << c.s << "\", " << c.from << ", " << c.count << ")";
  }
}

}  // namespace
