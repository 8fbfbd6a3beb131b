#include "application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_platform.h"
#include "form.h"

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

ComponentDescription kComponents[] = {
    {ComponentKind::kEdit, "Edit1", {}, "", 0, 10, Cursor::kDefault, nullptr, "", "", false},
    {ComponentKind::kButton,
     "Throws",
     {},
     "",
     1,
     0,
     Cursor::kDefault,
     nullptr,
     "ThrowsClick",
     "",
     false},
    {ComponentKind::kButton,
     "Notices",
     {},
     "",
     2,
     0,
     Cursor::kDefault,
     nullptr,
     "NoticesClick",
     "",
     false},
};
const FormDescription kForm = {"TestForm", {}, "Test", {"Sans", -11}, true, kComponents};

class TestForm : public Form {
 public:
  TestForm(Application& application, std::function<void()> throws)
      : Form(application, kForm), edit(Find<Edit>("Edit1")) {
    Handle("ThrowsClick", [throws](Component&) { throws(); });
    Handle("NoticesClick",
           [&application](Component& sender) { application.MessageBox(sender.Name(), "caption"); });
  }
  Edit edit;
};

class FormTest : public testing::Test {
 protected:
  FormTest() {
    application.Initialize();
    application.SetTitle("Title");
  }

  // Makes the main form with `throws` behind its Throws button and clicks it.
  void ClickThrows(std::function<void()> throws) {
    TestForm* form = nullptr;
    application.CreateForm(
        form, [&](Application& app) { return std::make_unique<TestForm>(app, throws); });
    platform.windows.back()->click(1);
  }

  FakePlatform platform;
  Application application{platform};
};

TEST_F(FormTest, HandlerExceptionGoesToTheErrorReport) {
  ClickThrows([] { throw Exception("bad value"); });
  EXPECT_EQ(platform.messages, (std::vector<Message>{{"bad value.", "Title", MessageIcon::kStop}}));
}

TEST_F(FormTest, ForeignExceptionIsReportedWithAnEmptyMessage) {
  ClickThrows([] { throw std::runtime_error("not ours"); });
  EXPECT_EQ(platform.messages, (std::vector<Message>{{"", "Title", MessageIcon::kStop}}));
}

TEST_F(FormTest, MessageBoxesHaveNoIconUnlessAsked) {
  ClickThrows([] {});
  platform.windows.back()->click(2);
  EXPECT_EQ(platform.messages, (std::vector<Message>{{"Notices", "caption", MessageIcon::kNone}}));
}

TEST_F(FormTest, FindRefusesAnUnknownComponentOrKind) {
  class Broken : public Form {
   public:
    explicit Broken(Application& application) : Form(application, kForm) { Find<Label>("Edit1"); }
  };
  EXPECT_THROW(Broken{application}, Exception);
}

TEST_F(FormTest, ShowRefusesAFormWithAnUnboundHandler) {
  class Unbound : public Form {
   public:
    explicit Unbound(Application& application) : Form(application, kForm) {}
  };
  Unbound form(application);
  EXPECT_THROW(form.Show(), Exception);
}

TEST_F(FormTest, InitializeSetsUpThePlatform) { EXPECT_TRUE(platform.initialized); }

}  // namespace
