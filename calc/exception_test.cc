#include "exception.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

struct ReportCase {
  const char* message;
  const char* text;
};

constexpr ReportCase kReportTable[] = {
    {"'ab' is not a valid integer value", "'ab' is not a valid integer value."},
    {"", ""},
    {"Done.", "Done."},
    {"Stop!", "Stop!"},
    {"a,", "a,"},
    {"a-", "a-"},
    {"trailing ", "trailing "},
    {"/", "/."},  // the first byte above "."
    {"9", "9."},
    {"错误", "错误."},  // UTF-8 bytes all lie above "."
};

TEST(ReportTextTest, AddsAFullStopAfterBytesAboveIt) {
  for (const ReportCase& c : kReportTable) EXPECT_EQ(ReportText(c.message), c.text) << c.message;
}

}  // namespace

}  // namespace kelvaro
