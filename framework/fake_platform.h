#pragma once

#include <string>
#include <vector>

#include "platform.h"

namespace kelvaro {

// A message box as the fake platform recorded it.
struct Message {
  std::string text;
  std::string caption;
  MessageIcon icon;
  friend bool operator==(const Message&, const Message&) = default;
};

// A window that keeps texts and the caret, and clicks and edits on request
// as a user would.
class FakeWindow : public FormWindow {
 public:
  FakeWindow(const FormPlan& plan, FormEvents& events)
      : texts(plan.description.components.size()),
        details(plan.description.components.size()),
        events_(events) {}

  std::string Text(std::size_t component) const override { return texts.at(component); }
  void SetText(std::size_t component, std::string_view text) override {
    texts.at(component) = text;
  }
  void SetDetails(std::size_t component, std::string_view text) override {
    details.at(component) = text;
  }
  void SetCaret(std::size_t /*component*/, std::size_t at) override { caret = at; }
  void Show() override {}
  void Close() override {}
  void OpenUrl(std::string_view /*url*/) override {}

  void Click(std::size_t component) { events_.Clicked(component); }
  // The user turned the edit's text into `text`; the form may hold it back.
  void UserEdit(std::size_t component, std::string_view text) {
    texts.at(component) = text;
    events_.UserEdited(component, text);
  }

  std::vector<std::string> texts;
  std::vector<std::string> details;
  std::size_t caret = 0;

 private:
  FormEvents& events_;
};

// A platform without windows, for tests of the framework itself: it records
// messages and hands out fake windows.
class FakePlatform : public Platform {
 public:
  void Initialize() override { initialized = true; }
  void SetTitle(std::string_view /*title*/) override {}
  std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan, FormEvents& events) override {
    auto window = std::make_unique<FakeWindow>(plan, events);
    for (std::size_t index = 0; index < typed_before.size(); ++index) {
      window->texts.at(index) = typed_before[index];
    }
    windows.push_back(window.get());
    return window;
  }
  void RunLoop() override {}
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  CivilDate Today() const override { return {2009, 12, 4}; }

  bool initialized = false;
  // What the next window holds as it comes up, by component: typed before
  // the program ran, as on a page that shows its form first.
  std::vector<std::string> typed_before;
  std::vector<FakeWindow*> windows;
  std::vector<Message> messages;
};

}  // namespace kelvaro
