#pragma once

#include <windows.h>

#include "platform.h"

// The platform on the Win32 API. The application window, hidden behind a
// zero size, carries the title and the taskbar button and owns every form,
// notice and report.
class Win32Platform final : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  void SetTitle(std::string_view title) override;
  std::unique_ptr<FormWindow> CreateFormWindow(const FormDescription& description,
                                               ClickSink on_click) override;
  void RunLoop() override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  CivilDate Today() const override;
  std::optional<std::string> ShortDatePattern() const override;

 private:
  static LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND application_window_ = nullptr;
  HWND main_form_ = nullptr;
};
