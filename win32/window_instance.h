#pragma once

#include <windows.h>

// Returns: the object a window was created for (CreateWindowExW's last
// argument), which the window keeps in its user data from WM_NCCREATE on;
// null before that.
template <class T>
T* WindowInstance(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
