#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "utf16.h"

namespace kelvaro {

// A window's whole text (WM_GETTEXT), as UTF-8.
std::string WindowText(HWND window);

}  // namespace kelvaro
