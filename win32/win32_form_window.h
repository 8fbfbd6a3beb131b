#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform.h"
#include "window_instance.h"

namespace kelvaro {

// A form on the Win32 API: a top-level window owned by the application
// window, with STATIC, EDIT and BUTTON controls at the description's
// positions and the menu items on its menu bar. The description's pixels
// and font heights are at 96 DPI; the window scales them to its monitor's
// and lays itself out anew when that changes.
class Win32FormWindow final : public FormWindow {
 public:
  static constexpr const wchar_t* kClassName = L"KelvaroForm";
  // Registers the window class; before the first form.
  static void RegisterWindowClass(HINSTANCE instance);

  // Throws: Exception when the window or one of its controls cannot be
  // made; nothing of it is left then.
  Win32FormWindow(const FormPlan& plan, FormEvents& events, HWND owner, bool is_main);

  std::string Text(std::size_t component) const override;
  void SetText(std::size_t component, std::string_view text) override;
  void SetDetails(std::size_t component, std::string_view details) override;
  void SetCaret(std::size_t component, std::size_t at) override;
  void Show() override;
  void Close() override;
  void OpenUrl(std::string_view url) override;

  HWND Window() const { return window_.get(); }

 private:
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };
  using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

  // The tooltip's id of a label's row is this plus the label's index: far
  // below any window handle, which ids the labels' own tools.
  static constexpr UINT_PTR kFirstRowToolId = 0x100;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  Bounds FrameBounds() const;
  void CreateControls();
  void LayOut();
  void ArrangeZOrder();
  int Scaled(int pixels) const;
  Bounds Scaled(const Bounds& bounds) const;
  void FitLabel(std::size_t component);
  // The row a label's details cover: it, the label that names it, and the
  // gap between, in client coordinates.
  RECT RowRect(std::size_t component) const;
  HFONT FontFor(const FontDescription& description);

  const FormPlan& plan_;
  const FormDescription& description_;  // the plan's
  FormEvents& events_;
  bool is_main_;
  UINT dpi_ = 96;
  std::vector<Font> fonts_;     // before the window, which uses them to the end
  std::vector<HWND> controls_;  // by index in the description; null for menus
  bool writing_ = false;        // the program is setting a text: no user edit
  HWND focused_ = nullptr;      // the control to give the focus back to
  HWND tooltip_ = nullptr;      // the details' tooltip, once there are any; owned by the form
  UniqueWindow window_;         // last: destroyed first, while the rest still stands
};

}  // namespace kelvaro
