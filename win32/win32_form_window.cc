#include "win32_form_window.h"

#include <shellapi.h>

#include <algorithm>
#include <map>

#include "control_ids.h"
#include "exception.h"
#include "win32_text.h"
#include "window_instance.h"

void Win32FormWindow::RegisterClass(HINSTANCE instance) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (!RegisterClassExW(&window_class)) throw Exception("RegisterClassExW failed");
}

HFONT Win32FormWindow::FontFor(const FontDescription& description) {
  // A negative height asks for the character height, a positive one for the
  // cell height; CreateFontW reads the sign the same way.
  fonts_.emplace_back(CreateFontW(description.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  ToWide(description.name).c_str()));
  return fonts_.back().get();
}

Win32FormWindow::Win32FormWindow(const FormDescription& description, ClickSink on_click, HWND owner,
                                 bool is_main)
    : description_(description), on_click_(std::move(on_click)), is_main_(is_main) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HMENU menu = nullptr;
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    const ComponentDescription& component = description.components[index];
    if (component.kind != ComponentKind::kMenuItem) continue;
    if (!menu) menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(ControlId(index)),
                ToWide(component.caption).c_str());
  }

  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  if (!description.fixed_size) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  // The description's width and height are the outer frame's, as here.
  window_ =
      CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, ToWide(description.caption).c_str(), style,
                      description.bounds.left, description.bounds.top, description.bounds.width,
                      description.bounds.height, owner, menu, instance, this);
  if (!window_) {
    if (menu) DestroyMenu(menu);
    throw Exception("CreateWindowExW failed for " + std::string(description.name));
  }

  const HFONT form_font = FontFor(description.font);
  controls_.resize(description.components.size());
  std::map<int, HWND> tab_stops;
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    const ComponentDescription& component = description.components[index];
    const wchar_t* control_class = nullptr;
    DWORD control_style = WS_CHILD | WS_VISIBLE;
    DWORD extended_style = 0;
    switch (component.kind) {
      case ComponentKind::kLabel:
        control_class = L"STATIC";
        control_style |= SS_LEFT | SS_NOPREFIX;
        if (!component.on_click.empty()) control_style |= SS_NOTIFY;
        break;
      case ComponentKind::kEdit:
        control_class = L"EDIT";
        control_style |= ES_AUTOHSCROLL;
        extended_style = WS_EX_CLIENTEDGE;
        break;
      case ComponentKind::kButton:
        control_class = L"BUTTON";
        control_style |= BS_PUSHBUTTON;
        break;
      case ComponentKind::kMainMenu:
      case ComponentKind::kMenuItem:
        continue;
    }
    if (component.tab_order >= 0) control_style |= WS_TABSTOP;
    const Bounds& b = component.bounds;
    HWND control = CreateWindowExW(extended_style, control_class, ToWide(component.caption).c_str(),
                                   control_style, b.left, b.top, b.width, b.height, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(index))),
                                   instance, nullptr);
    if (!control) throw Exception("CreateWindowExW failed for " + std::string(component.name));
    controls_[index] = control;
    const HFONT font = component.font ? FontFor(*component.font) : form_font;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The system's own limit: it holds back typing and pasting, never a
    // text the program sets.
    if (component.max_length > 0) {
      SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(component.max_length), 0);
    }
    if (component.tab_order >= 0) tab_stops[component.tab_order] = control;
    if (component.kind == ComponentKind::kLabel && !component.caption.empty()) FitLabel(index);
  }
  // Tab goes through the controls in z-order.
  HWND previous = HWND_TOP;
  for (const auto& [order, control] : tab_stops) {
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
  if (!tab_stops.empty()) focused_ = tab_stops.begin()->second;
}

Win32FormWindow::~Win32FormWindow() {
  if (window_ && IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

std::string Win32FormWindow::Text(std::size_t component) const {
  HWND control = controls_.at(component);
  return control ? WindowText(control) : std::string();
}

void Win32FormWindow::SetText(std::size_t component, std::string_view text) {
  HWND control = controls_.at(component);
  if (!control) return;
  SetWindowTextW(control, ToWide(text).c_str());
  if (description_.components[component].kind == ComponentKind::kLabel) FitLabel(component);
}

void Win32FormWindow::FitLabel(std::size_t component) {
  // A label sizes itself to its caption, keeping its left edge.
  HWND label = controls_[component];
  const std::wstring text = ToWide(WindowText(label));
  HDC dc = GetDC(label);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT extent = {0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &extent,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  const int width = text.empty() ? 0 : extent.right - extent.left;
  SetWindowPos(label, nullptr, 0, 0, width, extent.bottom - extent.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

void Win32FormWindow::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  if (focused_) SetFocus(focused_);
}

// Closes once the current message is handled, so a handler that closes its
// own form returns through a window that still exists.
void Win32FormWindow::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void Win32FormWindow::OpenUrl(std::string_view url) {
  ShellExecuteW(window_, L"open", ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  if (!self->window_) self->window_ = window;  // messages arrive before CreateWindowExW returns
  return self->Handle(window, message, wparam, lparam);
}

LRESULT Win32FormWindow::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // Code 0 is a menu item, BN_CLICKED or STN_CLICKED; edits send others.
      const int id = LOWORD(wparam);
      const auto index = static_cast<std::size_t>(id - kFirstControlId);
      if (HIWORD(wparam) == 0 && id >= kFirstControlId && index < description_.components.size() &&
          !description_.components[index].on_click.empty()) {
        on_click_(index);
        return 0;
      }
      break;
    }
    case WM_SETCURSOR: {
      const auto control =
          std::find(controls_.begin(), controls_.end(), reinterpret_cast<HWND>(wparam));
      if (control != controls_.end() && LOWORD(lparam) == HTCLIENT &&
          description_.components[static_cast<std::size_t>(control - controls_.begin())].cursor ==
              Cursor::kHandPoint) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    }
    case WM_ACTIVATE:
      // Keep the focused control across deactivation, notices included.
      if (LOWORD(wparam) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); focus && IsChild(window, focus)) focused_ = focus;
      }
      break;
    case WM_SETFOCUS:
      if (focused_) SetFocus(focused_);
      return 0;
    case WM_DESTROY:
      if (is_main_) PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}
