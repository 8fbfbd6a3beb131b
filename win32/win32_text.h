#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The tool's texts are UTF-8 bytes; Windows' W functions take UTF-16.
std::wstring ToWide(std::string_view text);
std::string ToUtf8(std::wstring_view text);

// A window's whole text (WM_GETTEXT), as UTF-8.
std::string WindowText(HWND window);
