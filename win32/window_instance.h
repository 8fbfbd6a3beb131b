#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "exception.h"
#include "resource_ids.h"

namespace kelvaro {

// What every window of ours shares: its class registered with the tool's
// icon, its ownership, and the one place of the window-pointer idiom.
//
// A window keeps the object it was created for (CreateWindowExW's last
// argument) in its user data from WM_NCCREATE on, and its window procedure
// finds the object there.

// Returns: the object `window` was created for; null before WM_NCCREATE and
// after the window was detached.
template <class T>
T* WindowInstance(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Destroys a window after detaching it from its object, so that none of the
// messages of its destruction reach an object that is going or half-built.
struct WindowDestroyer {
  void operator()(HWND window) const {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
};

// A window owned by the object it was created for. The object takes it in
// its window procedure at WM_NCCREATE and lets it go at WM_NCDESTROY, when
// the system has destroyed it.
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// Registers `window_class` with the tool's icon (the taskbar, Alt+Tab and
// the title bar show it; a program without the resource gets the system's);
// one that this process registered before is kept, so that a second
// platform object in the same process finds it.
// Throws: Exception when registration fails otherwise.
inline void RegisterClassOnce(WNDCLASSEXW window_class) {
  const HINSTANCE instance = window_class.hInstance;
  const auto icon = [instance](int width_metric, int height_metric) {
    HANDLE loaded = LoadImageW(instance, MAKEINTRESOURCEW(IDI_KELVARO), IMAGE_ICON,
                               GetSystemMetrics(width_metric), GetSystemMetrics(height_metric), 0);
    return loaded ? static_cast<HICON>(loaded) : LoadIconW(nullptr, IDI_APPLICATION);
  };
  window_class.hIcon = icon(SM_CXICON, SM_CYICON);
  window_class.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
  if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw Exception("RegisterClassExW failed");
  }
}

}  // namespace kelvaro
