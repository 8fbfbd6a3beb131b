#pragma once

#include <string>
#include <vector>

#include "platform.h"

// A platform without windows, for tests of the framework itself: it keeps
// texts, records messages, and clicks on request.
struct Message {
  std::string text;
  std::string caption;
  MessageIcon icon;
  friend bool operator==(const Message&, const Message&) = default;
};

class FakeWindow : public FormWindow {
 public:
  FakeWindow(const FormDescription& description, ClickSink on_click)
      : texts(description.components.size()), click(std::move(on_click)) {}

  std::string Text(std::size_t component) const override { return texts.at(component); }
  void SetText(std::size_t component, std::string_view text) override {
    texts.at(component) = text;
  }
  void Show() override { shown = true; }
  void Close() override { shown = false; }
  void OpenUrl(std::string_view url) override { opened.emplace_back(url); }

  std::vector<std::string> texts;
  std::vector<std::string> opened;
  bool shown = false;
  ClickSink click;
};

class FakePlatform : public Platform {
 public:
  void Initialize() override { initialized = true; }
  void SetTitle(std::string_view text) override { title = text; }
  std::unique_ptr<FormWindow> CreateFormWindow(const FormDescription& description,
                                               ClickSink on_click) override {
    auto window = std::make_unique<FakeWindow>(description, std::move(on_click));
    windows.push_back(window.get());
    return window;
  }
  void RunLoop() override {}
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  CivilDate Today() const override { return {2009, 12, 4}; }

  bool initialized = false;
  std::string title;
  std::vector<FakeWindow*> windows;
  std::vector<Message> messages;
};
