#include "start.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_platform.h"

namespace kelvaro {

namespace {

// Launch is all a platform whose loop is not the tool's own (the page)
// runs: the tool must be up, shown and kept, or reported and gone.
TEST(LaunchTest, BringsUpTheMainFormAndKeepsItRunning) {
  FakePlatform platform;
  const std::unique_ptr<Application> application = Launch(platform);
  ASSERT_NE(application, nullptr);
  EXPECT_TRUE(platform.initialized);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(platform.windows.size(), 1u);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(LaunchTest, AFailureIsReportedAndLeavesNothingRunning) {
  const struct {
    const char* name;
    MainFormFactory make;
    std::string report;
  } cases[] = {
      {"ours", [](Application&) -> std::unique_ptr<TForm1> { throw Exception("form failed"); },
       "form failed."},
      {"not ours", [](Application&) -> std::unique_ptr<TForm1> { throw std::runtime_error("x"); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform;
    EXPECT_EQ(Launch(platform, c.make), nullptr);
    EXPECT_EQ(platform.messages, (std::vector<Message>{{c.report, "Kelvaro", MessageIcon::kStop}}));
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Start(platform, c.make), 0);
  }
}

}  // namespace

}  // namespace kelvaro
