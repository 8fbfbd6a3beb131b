#pragma once

#include <vector>

#include "platform.h"

class WebFormWindow;

// The platform in a web page, through Emscripten: forms are built in the DOM
// (form.js), message boxes are modal <dialog>s the C++ code waits for, and
// the message loop takes the user's clicks from a queue, one at a time,
// waiting between them. The waits are Emscripten's Asyncify: the page goes on
// running while the C++ stack is put aside.
class WebPlatform final : public Platform {
 public:
  void Initialize() override;
  void SetTitle(std::string_view title) override;
  std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan, FormEvents& events) override;
  void RunLoop() override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  CivilDate Today() const override;

 private:
  friend class WebFormWindow;
  std::vector<WebFormWindow*> windows_;  // by form id; null once gone
};
