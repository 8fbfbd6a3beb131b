#include "application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_platform.h"
#include "form.h"

namespace kelvaro {

namespace {

using enum ComponentKind;

constexpr ComponentDescription kComponents[] = {
    {.kind = kEdit, .name = "Edit1", .tab_order = 0, .max_length = 10},
    {.kind = kButton, .name = "Throws", .tab_order = 1, .on_click = "ThrowsClick"},
    {.kind = kButton, .name = "Notices", .tab_order = 2, .on_click = "NoticesClick"},
};
constexpr FormDescription kForm = {
    .name = "TestForm", .caption = "Test", .fixed_size = true, .components = kComponents};

// The report an application gives its forms.
ExceptionReport ReportTo(Application& application) {
  return [&application] { application.ShowCurrentException(); };
}

class TestForm : public Form {
 public:
  TestForm(Application& application, std::function<void()> throws)
      : Form(application.GetPlatform(), ReportTo(application), kForm), edit(Find<Edit>("Edit1")) {
    Bind("ThrowsClick", [throws](Component&) { throws(); });
    Bind("NoticesClick",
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

  // Makes the main form with `throws` behind its Throws button.
  TestForm& MakeForm(std::function<void()> throws = [] {}) {
    TestForm* form = nullptr;
    application.CreateForm(
        form, [&](Application& app) { return std::make_unique<TestForm>(app, throws); });
    return *form;
  }

  void ClickThrows(std::function<void()> throws) {
    MakeForm(std::move(throws));
    platform.windows.back()->Click(1);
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
  platform.windows.back()->Click(2);
  EXPECT_EQ(platform.messages, (std::vector<Message>{{"Notices", "caption", MessageIcon::kNone}}));
}

TEST_F(FormTest, FindRefusesAnUnknownComponentOrKind) {
  class Broken : public Form {
   public:
    explicit Broken(Application& application)
        : Form(application.GetPlatform(), ReportTo(application), kForm) {
      Find<Label>("Edit1");
    }
  };
  EXPECT_THROW(Broken{application}, Exception);
}

TEST_F(FormTest, ShowRefusesAFormWithAnUnboundHandler) {
  class Unbound : public Form {
   public:
    explicit Unbound(Application& application)
        : Form(application.GetPlatform(), ReportTo(application), kForm) {}
  };
  Unbound form(application);
  EXPECT_THROW(form.Show(), Exception);
}

// The form holds what the user puts in to the edit's limit, in whole
// characters, and never what the program writes.
TEST_F(FormTest, TheLimitHoldsTheUsersEditsAndNeverTheProgramsWrites) {
  TestForm& form = MakeForm();
  FakeWindow& window = *platform.windows.back();
  window.UserEdit(0, "123456789012");
  EXPECT_EQ(window.texts[0], "1234567890");
  EXPECT_EQ(window.caret, 10U);

  form.edit.SetText("2009-12-2400");
  EXPECT_EQ(form.edit.Text(), "2009-12-2400");
  window.UserEdit(0, "2009-12-24005");  // typed at the end: no room
  EXPECT_EQ(window.texts[0], "2009-12-2400");
  window.UserEdit(0, "2009-12-240");  // shortening always works
  EXPECT_EQ(window.texts[0], "2009-12-240");
}

TEST_F(FormTest, WhatTheUserTypedBeforeTheFormWasMadeIsHeldToTheLimit) {
  platform.typed_before = {"123456789012"};
  MakeForm();
  EXPECT_EQ(platform.windows.back()->texts[0], "1234567890");
}

TEST_F(FormTest, InitializeSetsUpThePlatform) { EXPECT_TRUE(platform.initialized); }

}  // namespace

}  // namespace kelvaro
