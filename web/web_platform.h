#pragma once

#include <vector>

#include "platform.h"

namespace kelvaro {

class WebFormWindow;

// The platform in a web page, through Emscripten: forms are built in the DOM
// (form.js) and message boxes are modal <dialog>s. The browser runs the
// message loop: each click or edit comes in through Dispatch, and the C++
// code never waits. A message box returns at once, and the page holds every
// later change to its windows until the box is dismissed; the user can do
// nothing meanwhile, so the page shows what the code did in its order, as a
// desktop does whose box waits.
class WebPlatform final : public Platform {
 public:
  void Initialize() override;
  void SetTitle(std::string_view title) override;
  std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan, FormEvents& events) override;
  // The browser's loop runs the page, and its messages come through
  // Dispatch: there is no loop of the tool's to run. Returns at once.
  void RunLoop() override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  CivilDate Today() const override;

  // Hands one of the page's events (web_events.h) to its form; one for a
  // form that is gone is dropped.
  void Dispatch(int event);
  // Whether the main form (the first one created) has closed: the tool
  // ends once the event that closed it has been handled.
  bool MainFormClosed() const { return main_form_closed_; }

 private:
  friend class WebFormWindow;
  std::vector<WebFormWindow*> windows_;  // by form id; null once gone
  bool main_form_closed_ = false;
};

}  // namespace kelvaro
