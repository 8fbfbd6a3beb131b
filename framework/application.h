#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "exception.h"
#include "platform.h"

// <windows.h> renames MessageBox to MessageBoxW or MessageBoxA; declared
// after it, this class would differ between translation units.
#if defined(MessageBox)
#error "include application.h before <windows.h>, or not at all where <windows.h> is"
#endif

namespace kelvaro {

class Form;

// The application object: the title, the forms, the message loop, and the
// one report for failures that no handler catches.
class Application {
 public:
  explicit Application(Platform& platform);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Sets up the platform; the tool itself registers nothing here.
  void Initialize();

  void SetTitle(std::string_view title);

  // Creates a form with `make`, keeps it for the application's lifetime and
  // points `reference` at it; the first form created is the main form. A form
  // that fails to build leaves `reference` null.
  template <class F>
  void CreateForm(
      F*& reference,
      const std::type_identity_t<std::function<std::unique_ptr<F>(Application&)>>& make) {
    reference = nullptr;
    std::unique_ptr<F> form = make(*this);
    reference = form.get();
    Adopt(std::move(form));
  }

  // Shows the main form.
  // Throws: Exception when it cannot show (Form::Show).
  void ShowMainForm();

  // Shows the main form and handles messages until it closes.
  void Run();

  // A modal box with one OK button and the given icon.
  void MessageBox(std::string_view text, std::string_view caption,
                  MessageIcon icon = MessageIcon::kNone);

  // The error report: the message, with a full stop where it lacks one, in a
  // box with the stop icon and the title as caption.
  void ShowException(const Exception& e);

  // Reports the exception in flight, as the report above; one that is not an
  // Exception is reported as an Exception with an empty message.
  void ShowCurrentException();

  // Today's date as the tool's own date text, "YYYY-MM-DD".
  std::string DateToStr() const;

  Platform& GetPlatform() { return platform_; }

 private:
  void Adopt(std::unique_ptr<Form> form);

  Platform& platform_;
  std::string title_;
  std::vector<std::unique_ptr<Form>> forms_;  // forms_[0] is the main form
};

}  // namespace kelvaro
