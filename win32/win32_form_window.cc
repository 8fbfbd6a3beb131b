#include "win32_form_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "control_ids.h"
#include "exception.h"
#include "win32_text.h"

namespace kelvaro {

namespace {

// The DPI functions of Windows 10, looked up where they exist, so that the
// program still starts on Windows 7 and 8, which scale it as a whole.
template <class Function>
Function* User32Function(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The DPI of the screen before there is a window: the system's.
UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOf(HWND window) {
  static auto* const get_dpi = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
  const UINT dpi = get_dpi ? get_dpi(window) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

// The work area of the monitor nearest to `bounds`.
Bounds WorkAreaNear(const Bounds& bounds) {
  const POINT corner = {bounds.left, bounds.top};
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &info);
  const RECT& work = info.rcWork;
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

}  // namespace

void Win32FormWindow::RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  RegisterClassOnce(window_class);
}

int Win32FormWindow::Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }

Bounds Win32FormWindow::Scaled(const Bounds& bounds) const {
  return {Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width), Scaled(bounds.height)};
}

HFONT Win32FormWindow::FontFor(const FontDescription& description) {
  // A negative height asks for the character height, a positive one for the
  // cell height; CreateFontW reads the sign the same way.
  fonts_.emplace_back(CreateFontW(Scaled(description.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  ToWide(description.name).c_str()));
  return fonts_.back().get();
}

Win32FormWindow::Win32FormWindow(const FormPlan& plan, FormEvents& events, HWND owner, bool is_main)
    : plan_(plan),
      description_(plan.description),
      events_(events),
      is_main_(is_main),
      controls_(plan.description.components.size()) {
  const FormDescription& description = plan.description;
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
  dpi_ = SystemDpi();
  const Bounds place = FrameBounds();
  // The window procedure takes the window into window_ at WM_NCCREATE.
  if (!CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, ToWide(description.caption).c_str(), style,
                       place.left, place.top, place.width, place.height, owner, menu, instance,
                       this)) {
    if (menu && IsMenu(menu)) DestroyMenu(menu);  // a window that got it took it along
    throw Exception("CreateWindowExW failed for " + std::string(description.name));
  }
  CreateControls();
  ArrangeZOrder();
  // A window that opened on a monitor of another DPI lays itself out anew.
  if (const UINT dpi = DpiOf(Window()); dpi != dpi_) {
    dpi_ = dpi;
    const Bounds fitted = FrameBounds();
    SetWindowPos(Window(), nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut();
  }
}

Bounds Win32FormWindow::FrameBounds() const {
  // The description's bounds are the outer frame's, as here: its size at 96
  // DPI, scaled; its place on the screen as designed, moved just enough to
  // stay inside the work area of a small screen.
  const Bounds& designed = description_.bounds;
  const Bounds window = {designed.left, designed.top, Scaled(designed.width),
                         Scaled(designed.height)};
  return FitInside(window, WorkAreaNear(window));
}

void Win32FormWindow::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (std::size_t index = 0; index < description_.components.size(); ++index) {
    const ComponentDescription& component = description_.components[index];
    const wchar_t* control_class = nullptr;
    DWORD control_style = WS_CHILD | WS_VISIBLE;
    DWORD extended_style = 0;
    switch (component.kind) {
      case ComponentKind::kLabel:
        control_class = L"STATIC";
        control_style |= SS_LEFT | SS_NOPREFIX;
        // A clickable label, and a status whose tooltip needs the mouse.
        if (!component.on_click.empty() || plan_.is_status[index]) control_style |= SS_NOTIFY;
        break;
      case ComponentKind::kEdit:
        control_class = L"EDIT";
        control_style |= ES_AUTOHSCROLL;
        extended_style = WS_EX_CLIENTEDGE;
        break;
      case ComponentKind::kButton:
        control_class = L"BUTTON";
        control_style |=
            static_cast<DWORD>(plan_.default_button == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        break;
      case ComponentKind::kMainMenu:
      case ComponentKind::kMenuItem:
        continue;
    }
    if (component.tab_order >= 0) control_style |= WS_TABSTOP;
    HWND control = CreateWindowExW(extended_style, control_class, ToWide(component.caption).c_str(),
                                   control_style, 0, 0, 0, 0, Window(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(index))),
                                   instance, nullptr);
    if (!control) throw Exception("CreateWindowExW failed for " + std::string(component.name));
    controls_[index] = control;
  }
  LayOut();
}

void Win32FormWindow::LayOut() {
  // Every place and every font height of the description is at 96 DPI.
  std::vector<Font> previous = std::move(fonts_);
  fonts_.clear();
  const HFONT form_font = FontFor(description_.font);
  for (std::size_t index = 0; index < description_.components.size(); ++index) {
    HWND control = controls_[index];
    if (!control) continue;
    const ComponentDescription& component = description_.components[index];
    const HFONT font = component.font ? FontFor(*component.font) : form_font;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const Bounds b = Scaled(component.bounds);
    SetWindowPos(control, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (component.kind == ComponentKind::kLabel) FitLabel(index);
  }
  // A row's tooltip follows its labels to their new places.
  for (std::size_t index = 0; tooltip_ && index < controls_.size(); ++index) {
    TTTOOLINFOW row = {};
    row.cbSize = sizeof row;
    row.hwnd = Window();
    row.uId = kFirstRowToolId + index;
    if (controls_[index] && plan_.is_status[index]) {
      row.rect = RowRect(index);
      SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&row));
    }
  }
  InvalidateRect(Window(), nullptr, TRUE);
}

void Win32FormWindow::ArrangeZOrder() {
  // Tab goes through the controls in z-order, and the system's accessibility
  // names an edit by the label just before it; so: each tab stop in tab
  // order after the label that names it, then everything else.
  std::vector<HWND> order;
  for (const std::size_t index : plan_.tab_order) {
    if (const std::optional<std::size_t> label = plan_.labelled_by[index]) {
      order.push_back(controls_[*label]);
    }
    order.push_back(controls_[index]);
  }
  for (HWND control : controls_) {
    if (control && std::find(order.begin(), order.end(), control) == order.end()) {
      order.push_back(control);
    }
  }
  HWND previous = HWND_TOP;
  for (HWND control : order) {
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
  if (!plan_.tab_order.empty()) focused_ = controls_[plan_.tab_order.front()];
}

std::string Win32FormWindow::Text(std::size_t component) const {
  HWND control = controls_.at(component);
  return control ? WindowText(control) : std::string();
}

void Win32FormWindow::SetText(std::size_t component, std::string_view text) {
  HWND control = controls_.at(component);
  if (!control) return;
  // An edit tells of its new text (EN_CHANGE) before SetWindowTextW returns;
  // this one is the program's, not the user's.
  writing_ = true;
  SetWindowTextW(control, ToWide(text).c_str());
  writing_ = false;
  if (description_.components[component].kind == ComponentKind::kLabel) FitLabel(component);
  // A status's new text is a live region change, the event screen readers
  // speak for a control without focus.
  if (plan_.is_status[component]) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
  }
}

void Win32FormWindow::SetDetails(std::size_t component, std::string_view details) {
  HWND control = controls_.at(component);
  if (!control) return;
  if (!tooltip_) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) throw Exception("CreateWindowExW failed for the details' tooltip");
    // A width makes the tooltip break its text at each line end, and one
    // wider than any line breaks no line inside.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(800));
  }
  // Two tools with the details: the label itself (a status takes the mouse,
  // SS_NOTIFY), and its row on the form, the label that names it and the
  // gap between included (plain labels let the mouse through to the form).
  std::wstring text = ToWide(details);
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Window();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  TTTOOLINFOW row = {};
  row.cbSize = sizeof row;
  row.uFlags = TTF_SUBCLASS;
  row.hwnd = Window();
  row.uId = kFirstRowToolId + component;
  row.rect = RowRect(component);
  row.lpszText = text.data();
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&row));
  if (!text.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&row));
}

RECT Win32FormWindow::RowRect(std::size_t component) const {
  // The label's rectangle and its caption's, and what lies between, in the
  // form's client coordinates.
  const auto client_rect = [&](HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  RECT row = client_rect(controls_.at(component));
  if (const std::optional<std::size_t> caption = plan_.labelled_by[component];
      caption && controls_.at(*caption)) {
    const RECT other = client_rect(controls_.at(*caption));
    UnionRect(&row, &row, &other);
  }
  return row;
}

void Win32FormWindow::SetCaret(std::size_t component, std::size_t at) {
  HWND edit = controls_.at(component);
  if (!edit) return;
  const auto caret = static_cast<WPARAM>(ToWide(WindowText(edit).substr(0, at)).size());
  SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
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
  // An empty label keeps no width, as a label sized to nothing.
  const int width = text.empty() ? 0 : extent.right - extent.left;
  SetWindowPos(label, nullptr, 0, 0, width, extent.bottom - extent.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

void Win32FormWindow::Show() {
  ShowWindow(Window(), SW_SHOWNORMAL);
  UpdateWindow(Window());
  SetForegroundWindow(Window());
  if (focused_) SetFocus(focused_);
}

// Closes once the current message is handled, so a handler that closes its
// own form returns through a window that still exists.
void Win32FormWindow::Close() { PostMessageW(Window(), WM_CLOSE, 0, 0); }

void Win32FormWindow::OpenUrl(std::string_view url) {
  ShellExecuteW(Window(), L"open", ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* self = WindowInstance<Win32FormWindow>(window, message, lparam);
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->HandleMessage(window, message, wparam, lparam);
}

LRESULT Win32FormWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE: {
      window_.reset(window);
      // Windows 10 before version 1703 scales the caption and menu of a
      // per-monitor window only when asked to.
      static auto* const scale_frame =
          User32Function<BOOL WINAPI(HWND)>("EnableNonClientDpiScaling");
      if (scale_frame) scale_frame(window);
      break;
    }
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI, or the user changed the scale:
      // the suggested rectangle, and everything inside laid out anew.
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LayOut();
      return 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const auto index = static_cast<std::size_t>(id - kFirstControlId);
      if (id < kFirstControlId || index >= description_.components.size()) break;
      const ComponentDescription& component = description_.components[index];
      // Code 0 is a menu item, BN_CLICKED or STN_CLICKED.
      if (HIWORD(wparam) == 0 && !component.on_click.empty()) {
        events_.Clicked(index);
        return 0;
      }
      // Every change the user makes, typed, pasted or dropped; a control
      // still being made has no handle here yet.
      if (HIWORD(wparam) == EN_CHANGE && component.kind == ComponentKind::kEdit) {
        if (!writing_ && controls_[index]) events_.UserEdited(index, WindowText(controls_[index]));
        return 0;
      }
      break;
    }
    case DM_GETDEFID:
      // Enter in an edit: the dialog manager (IsDialogMessage) clicks the
      // button named here. The Enter that dismisses a message box is the
      // box's own and never comes here.
      if (plan_.default_button) return MAKELRESULT(ControlId(*plan_.default_button), DC_HASDEFID);
      break;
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
      (void)window_.release();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kelvaro
