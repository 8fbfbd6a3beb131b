#include "win32_platform.h"

#include <vector>

#include "exception.h"
#include "win32_form_window.h"
#include "win32_text.h"
#include "window_instance.h"

namespace kelvaro {

namespace {

constexpr const wchar_t* kApplicationClass = L"KelvaroApplication";

bool IsForm(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return std::wstring_view(name) == Win32FormWindow::kClassName;
}

// Disables every enabled, visible top-level window of this thread, as a box
// modal to the whole tool must; returns them to be enabled again.
std::vector<HWND> DisableThreadWindows() {
  std::vector<HWND> disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
          EnableWindow(window, FALSE);
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  return disabled;
}

}  // namespace

void Win32Platform::Initialize() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ApplicationProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kApplicationClass;
  RegisterClassOnce(window_class);
  Win32FormWindow::RegisterWindowClass(instance);

  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  if (!CreateWindowExW(0, kApplicationClass, L"",
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0, nullptr,
                       nullptr, instance, this)) {
    throw Exception("CreateWindowExW failed for the application");
  }
}

void Win32Platform::SetTitle(std::string_view title) {
  SetWindowTextW(application_window_.get(), ToWide(title).c_str());
}

std::unique_ptr<FormWindow> Win32Platform::CreateFormWindow(const FormPlan& plan,
                                                            FormEvents& events) {
  const bool is_main = main_form_ == nullptr;
  auto window = std::make_unique<Win32FormWindow>(plan, events, application_window_.get(), is_main);
  if (is_main) main_form_ = window->Window();
  return window;
}

void Win32Platform::RunLoop() {
  ShowWindow(application_window_.get(), SW_SHOWNOACTIVATE);  // zero size: only the taskbar button
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab and the arrow keys move between a form's controls.
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root && IsForm(root) && IsDialogMessageW(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Platform::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  HWND active = GetActiveWindow();
  const std::vector<HWND> disabled = DisableThreadWindows();
  // Before Initialize has made the application window (when it failed), the
  // box has no owner.
  MessageBoxW(application_window_.get(), ToWide(text).c_str(), ToWide(caption).c_str(),
              icon == MessageIcon::kStop ? MB_OK | MB_ICONSTOP : MB_OK);
  for (HWND window : disabled) EnableWindow(window, TRUE);
  if (active && IsWindow(active)) SetActiveWindow(active);
}

CivilDate Win32Platform::Today() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

LRESULT CALLBACK Win32Platform::ApplicationProc(HWND window, UINT message, WPARAM wparam,
                                                LPARAM lparam) {
  auto* self = WindowInstance<Win32Platform>(window, message, lparam);
  switch (message) {
    case WM_NCCREATE:
      self->application_window_.reset(window);
      break;
    case WM_NCDESTROY:
      if (self) (void)self->application_window_.release();
      break;
    case WM_ACTIVATE:
      // The taskbar button activates this window; hand it on to the form or
      // notice the user last worked in.
      if (LOWORD(wparam) != WA_INACTIVE) {
        if (HWND popup = GetLastActivePopup(window); popup != window) SetActiveWindow(popup);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing from the taskbar closes the main form, which ends the tool.
      if (self && self->main_form_) PostMessageW(self->main_form_, WM_CLOSE, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kelvaro
