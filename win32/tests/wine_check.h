#pragma once

// What the programs that test the Windows build under Wine share: checks
// that print as they go and end in one closing line, and the recording and
// answering of the message boxes a process shows.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "win32_text.h"

namespace kelvaro::wine_check {

struct Box {
  std::string caption;
  std::string text;
  bool icon = false;
  bool form_disabled = false;  // while the box was up
  bool operator==(const Box&) const = default;
};

inline Box Warning(const char* text) { return {"警告", text, false, true}; }

inline int failures = 0;
inline int checks = 0;

inline void Check(bool ok, const std::string& what) {
  ++checks;
  if (!ok) ++failures;
  std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
}

inline std::string Describe(const std::vector<Box>& boxes) {
  std::ostringstream out;
  for (const Box& box : boxes) {
    out << "[" << box.caption << " | " << box.text << (box.icon ? " | icon" : "")
        << (box.form_disabled ? "" : " | FORM ENABLED") << "]";
  }
  return out.str();
}

struct FindArgs {
  DWORD process;
  const wchar_t* class_name;
  HWND found;
};

inline HWND FindTopLevel(DWORD process, const wchar_t* class_name) {
  FindArgs args{process, class_name, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* a = reinterpret_cast<FindArgs*>(param);
        DWORD owner_process = 0;
        GetWindowThreadProcessId(window, &owner_process);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner_process == a->process && IsWindowVisible(window) &&
            std::wstring_view(name) == a->class_name) {
          a->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&args));
  return args.found;
}

inline std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Saves the whole screen as a BMP file.
inline void Screenshot(const std::wstring& path) {
  HDC screen = GetDC(nullptr);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD image_size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + image_size;
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), image_size);
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// Prints the closing line; returns the exit code for it.
inline int Summary() {
  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}

// What a message box shows; `form` is the window it must disable.
inline Box ReadBox(HWND box, HWND form) {
  Box seen;
  wchar_t caption[256] = {};
  GetWindowTextW(box, caption, 256);
  seen.caption = ToUtf8(caption);
  seen.form_disabled = form && !IsWindowEnabled(form);
  for (HWND child : Children(box)) {
    if (ClassOf(child) != L"Static") continue;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      seen.icon = seen.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    } else if (std::string text = WindowText(child); !text.empty()) {
      seen.text = text;
    }
  }
  return seen;
}

// Runs `action` (a message sent to the process, which returns only once it
// has been handled, or a call in this process) on a thread of its own while
// answering with OK every box that `process` brings up meanwhile; returns
// the boxes in order.
inline std::vector<Box> AnswerBoxes(DWORD process, HWND form, const std::function<void()>& action,
                                    const std::function<void(HWND)>& while_shown = {}) {
  std::vector<Box> boxes;
  // A thread of the Win32 API: the tool's toolchain has no std::thread.
  const auto run = [](void* act) -> DWORD {
    (*static_cast<const std::function<void()>*>(act))();
    return 0;
  };
  HANDLE sender =
      CreateThread(nullptr, 0, run, const_cast<std::function<void()>*>(&action), 0, nullptr);
  while (WaitForSingleObject(sender, 0) == WAIT_TIMEOUT) {
    HWND box = FindTopLevel(process, L"#32770");
    if (!box) {
      Sleep(20);
      continue;
    }
    boxes.push_back(ReadBox(box, form));
    if (while_shown) while_shown(box);
    for (HWND child : Children(box)) {
      if (ClassOf(child) == L"Button") SendMessageW(child, BM_CLICK, 0, 0);
    }
    for (int wait = 0; wait < 100 && IsWindow(box); ++wait) Sleep(10);
  }
  CloseHandle(sender);
  return boxes;
}

}  // namespace kelvaro::wine_check
