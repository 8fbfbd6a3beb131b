/*
 * Brings the application up step by step and runs the message loop only if that succeeded; a
 * failure in either stage is reported and goes no further.
 */
#include "start.h"

namespace kelvaro {

std::unique_ptr<Application> Launch(Platform& platform, const MainFormFactory& make_main_form) {
  auto application = std::make_unique<Application>(platform);
  try {
    application->Initialize();
    // Set before the form is made, so a failure there is reported under this caption.
    application->SetTitle("Kelvaro");
    application->CreateForm(Form1, make_main_form);
    application->ShowMainForm();
  } catch (...) {
    application->ShowCurrentException();
    return nullptr;
  }
  return application;
}

int Start(Platform& platform, const MainFormFactory& make_main_form) {
  if (const std::unique_ptr<Application> application = Launch(platform, make_main_form)) {
    try {
      platform.RunLoop();
    } catch (...) {
      application->ShowCurrentException();
    }
  }
  return 0;
}

std::unique_ptr<TForm1> MakeTForm1(Application& application) {
  return std::make_unique<TForm1>(application);
}

}  // namespace kelvaro
