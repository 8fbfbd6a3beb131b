#pragma once

#include <windows.h>

#include "platform.h"
#include "window_instance.h"

namespace kelvaro {

// The platform on the Win32 API. The application window, hidden behind a
// zero size, carries the title and the taskbar button and owns every form,
// notice and report.
class Win32Platform final : public Platform {
 public:
  Win32Platform() = default;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // Registers the window classes and creates the application window.
  // Throws: Exception when either fails.
  void Initialize() override;
  void SetTitle(std::string_view title) override;
  std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan, FormEvents& events) override;
  void RunLoop() override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  CivilDate Today() const override;

 private:
  static LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  UniqueWindow application_window_;
  HWND main_form_ = nullptr;
};

}  // namespace kelvaro
