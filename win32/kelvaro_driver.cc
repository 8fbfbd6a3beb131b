// Drives the real kelvaro.exe from outside, as a user would: sets the fields,
// clicks, answers every message box while recording it, and reads the
// window back. Run under Wine by wine_test.sh.
// Usage: kelvaro_driver KELVARO_EXE ARTIFACT_DIR URL_LOG EXPECTED_URL
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "control_ids.h"
#include "tform1_form.h"
#include "win32_text.h"

namespace {

// A message box as the driver found it. The defaulted comparison covers every member, so an
// expected box matches only if caption, text, icon and the form's disabled state all agree.
struct Box {
  std::string caption;
  std::string text;
  bool icon = false;
  bool form_disabled = false;  // while the box was up
  bool operator==(const Box&) const = default;
};

// The box expected for a notice: no icon, and the form disabled behind it, which is how a modal
// box shows from outside.
Box Warning(const char* text) { return {"警告", text, false, true}; }

int failures = 0;
int checks = 0;

// Counts and prints one check. A failure does not stop the run: later checks still execute, and
// wmain turns the count into the exit code. The flush gets each line out even if a later step
// hangs and the driver is killed.
void Check(bool ok, const std::string& what) {
  ++checks;
  if (!ok) ++failures;
  std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
}

// Puts boxes into a check's message. The form's state is named only when it was enabled, so an
// ordinary notice prints as [警告 | text], and an empty list adds nothing.
std::string Describe(const std::vector<Box>& boxes) {
  std::ostringstream out;
  for (const Box& box : boxes) {
    out << "[" << box.caption << " | " << box.text << (box.icon ? " | icon" : "")
        << (box.form_disabled ? "" : " | FORM ENABLED") << "]";
  }
  return out.str();
}

// Carries the search's inputs and its result through the single LPARAM that EnumWindows hands its
// callback, which can capture nothing.
struct FindArgs {
  DWORD process;
  const wchar_t* class_name;
  HWND found;
};

// Returns the first visible top-level window of the process with exactly this class, or null. A
// window that is created but not yet shown does not count, so callers can poll until it appears.
HWND FindTopLevel(DWORD process, const wchar_t* class_name) {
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
          // Returning FALSE ends the enumeration and makes EnumWindows itself return FALSE, so the
          // outcome is read from `found` and not from that call.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&args));
  return args.found;
}

// Enumeration finishes before EnumChildWindows returns, so passing the address of the local vector
// is sound. Descendants at every depth are listed, not just direct children.
std::vector<HWND> Children(HWND parent) {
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

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// Saves the whole screen as a BMP file.
void Screenshot(const std::wstring& path) {
  HDC screen = GetDC(nullptr);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  // A positive height makes a bottom-up bitmap, the row order a BMP file uses, so the pixels can
  // be written out as they lie in memory.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // GDI may batch drawing calls; the flush completes the copy before the pixels are read directly
  // through `bits`.
  GdiFlush();
  // Each row is padded to a multiple of 4 bytes: a width of 1366 needs 4098 bytes and takes 4100.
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
  // The bitmap must be out of the device context before it is deleted, as GDI does not delete a
  // selected one.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// One running kelvaro.exe.
class Tool {
 public:
  // Starts the program and polls for its main window for up to 400 x 50 ms, about 20 seconds.
  // Without a window no check can run, so either failure ends the driver with code 1.
  explicit Tool(const std::wstring& exe) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument. The string is a local, writable
    // copy because CreateProcessW may modify its command line.
    std::wstring command = L"\"" + exe + L"\"";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      std::printf("FAIL: cannot start kelvaro.exe\n");
      std::exit(1);
    }
    for (int wait = 0; wait < 400 && !form_; ++wait) {
      form_ = FindTopLevel(process_.dwProcessId, L"KelvaroForm");
      if (!form_) Sleep(50);
    }
    if (!form_) {
      std::printf("FAIL: no window appeared\n");
      std::exit(1);
    }
  }

  // The zero timeout only asks whether the process still runs. One that has already exited is left
  // with its own code; otherwise it is ended so that it does not outlive this object.
  ~Tool() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND Form() const { return form_; }

  // The command identifier of the form's component `name`.
  static int IdOf(std::string_view name) {
    // The position in the description decides the identifier: the component at index 3 has 103. An
    // unknown name ends the driver, so callers need not check for one.
    for (std::size_t index = 0; index < kTForm1Form.components.size(); ++index) {
      if (kTForm1Form.components[index].name == name) return ControlId(index);
    }
    std::printf("FAIL: the form has no %.*s\n", static_cast<int>(name.size()), name.data());
    std::exit(1);
  }

  HWND Control(std::string_view name) const { return GetDlgItem(form_, IdOf(name)); }

  std::string Text(std::string_view name) const { return WindowText(Control(name)); }

  // WM_SETTEXT replaces the whole text and is not bound by the edit's typing limit, unlike the
  // characters Type sends.
  void SetText(std::string_view name, std::string_view text) const {
    SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
  }

  // Types into a field key by key, through the edit control's own input path.
  void Type(std::string_view name, std::string_view text) const {
    SetText(name, "");
    for (wchar_t c : ToWide(text)) SendMessageW(Control(name), WM_CHAR, c, 0);
  }

  // Runs `action` (a message sent to the tool, which returns only once the
  // tool has handled it) while answering every box it brings up; returns
  // the boxes in order.
  std::vector<Box> Answering(const std::function<void()>& action,
                             const std::function<void(HWND)>& while_shown = {}) const {
    std::vector<Box> boxes;
    std::atomic<bool> done = false;
    // The action needs its own thread: its SendMessage stays blocked while a modal box is up, and
    // this thread has to find and dismiss that box to release it.
    std::thread sender([&] {
      action();
      done = true;
    });
    while (!done) {
      HWND box = FindTopLevel(process_.dwProcessId, L"#32770");
      if (!box) {
        Sleep(20);
        continue;
      }
      Box seen;
      wchar_t caption[256] = {};
      GetWindowTextW(box, caption, 256);
      seen.caption = ToUtf8(caption);
      // Read before the button is clicked, since dismissing the box enables the form again.
      seen.form_disabled = !IsWindowEnabled(form_);
      HWND button = nullptr;
      for (HWND child : Children(box)) {
        const std::wstring child_class = ClassOf(child);
        if (child_class == L"Button") button = child;
        if (child_class != L"Static") continue;
        // A static control is either the icon or the text. An icon control counts only if it
        // really holds an image, and empty texts are passed over.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          seen.icon = seen.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        } else if (std::string text = WindowText(child); !text.empty()) {
          seen.text = text;
        }
      }
      boxes.push_back(seen);
      if (while_shown) while_shown(box);
      SendMessageW(button, BM_CLICK, 0, 0);
      // Waits up to a second for the box to go, so that the next pass does not record the same box
      // twice.
      for (int wait = 0; wait < 100 && IsWindow(box); ++wait) Sleep(10);
    }
    // The thread uses `done` and `action` by reference, so it must finish before this function
    // returns.
    sender.join();
    return boxes;
  }

  std::vector<Box> Click(std::string_view name) const {
    HWND control = Control(name);
    return Answering([control] { SendMessageW(control, BM_CLICK, 0, 0); });
  }

  // A label takes no BM_CLICK, so the mouse press and release are sent, both at a point just
  // inside its corner.
  std::vector<Box> ClickLabel(std::string_view name) const {
    HWND label = Control(name);
    return Answering([label] {
      SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    });
  }

  // A menu item has no window to click. Its command goes to the form instead, with a high word of
  // 0, which marks a menu as the source.
  std::vector<Box> ClickMenu(std::string_view name) const {
    const WPARAM command = MAKEWPARAM(IdOf(name), 0);
    HWND form = form_;
    return Answering([form, command] { SendMessageW(form, WM_COMMAND, command, 0); });
  }

  std::vector<Box> Calculate(std::string_view start, std::string_view end) const {
    SetText("Edit1", start);
    SetText("Edit2", end);
    return Click("Button1");
  }

  // Waits for the process to end; returns its exit code, or -1 if it runs on.
  long ExitCode() const {
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }

 private:
  PROCESS_INFORMATION process_ = {};
  HWND form_ = nullptr;
};

// A file that does not exist yet reads as an empty string, which the wait for the URL log relies
// on.
std::string ReadFile(const std::wstring& path) {
  std::ifstream in{std::filesystem::path(path)};
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string TodayShort() {
  wchar_t text[80] = {};
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 80, nullptr);
  return ToUtf8(text);
}

}  // namespace

// Returns 0 if every check passed, 1 if one failed and 2 for wrong usage. The checks in the first
// block share one running tool, so each starts from the fields and result the one before left.
int wmain(int argc, wchar_t* argv[]) {
  if (argc != 5) {
    std::printf("usage: kelvaro_driver KELVARO_EXE ARTIFACT_DIR URL_LOG EXPECTED_URL\n");
    return 2;
  }
  const std::wstring exe = argv[1];
  const std::wstring artifacts = argv[2];
  const std::wstring url_log = argv[3];
  const std::string expected_url = ToUtf8(argv[4]);

  {
    Tool tool(exe);
    Sleep(500);
    Screenshot(artifacts + L"\\kelvaro-win32.bmp");

    wchar_t title[64] = {};
    GetWindowTextW(tool.Form(), title, 64);
    Check(ToUtf8(title) == "Kelvaro", "the window's caption is Kelvaro");
    RECT frame;
    GetWindowRect(tool.Form(), &frame);
    Check(frame.right - frame.left == 210 && frame.bottom - frame.top == 195,
          "the window measures 210 x 195");
    Check((GetWindowLongW(tool.Form(), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0,
          "the window cannot be resized");
    Check(tool.Text("Edit1") == TodayShort(),
          "the start field shows today as the locale's short date: " + tool.Text("Edit1"));
    Check(tool.Text("Edit2").empty() && tool.Text("Label4").empty(),
          "the end field and the result start empty");

    std::vector<Box> boxes = tool.Calculate("20091224", "2010-01-01");
    Check(boxes.empty() && tool.Text("Edit1") == "2009-12-24" &&
              tool.Text("Edit2") == "2010-01-01" && tool.Text("Label4") == "8天",
          "20091224 -> 2010-01-01 gives 8天 with both fields rewritten: " + tool.Text("Label4") +
              Describe(boxes));

    // Spelled out instead of using Calculate, because the screenshot has to be taken while a box
    // is still up. Two boxes are expected, and only the first is photographed.
    boxes = tool.Answering(
        [&] {
          tool.SetText("Edit1", "2009122");
          tool.SetText("Edit2", "201001011");
          SendMessageW(tool.Control("Button1"), BM_CLICK, 0, 0);
        },
        [&](HWND) {
          static bool shot = false;
          if (!shot) Screenshot(artifacts + L"\\kelvaro-win32-notice.bmp");
          shot = true;
        });
    Check(boxes == std::vector<Box>{Warning("日期输入长度过短！"), Warning("日期输入格式有误！")},
          "notices of both fields, start first, each modal: " + Describe(boxes));
    // The nine digits 201001011 gain two hyphens and become 11 characters, one more than can be
    // typed.
    Check(tool.Text("Edit2") == "2010-01-011", "a write-back longer than 10 is shown whole");
    Check(IsWindowEnabled(tool.Form()) && GetForegroundWindow() == tool.Form(),
          "after the notices the window is enabled and active again");

    boxes = tool.Calculate("2010-01-01", "2009-01-01");
    Check(boxes == std::vector<Box>{Warning("截止日期不能早于起始日期！")} &&
              tool.Text("Label4").empty(),
          "end before start: its notice and an empty result" + Describe(boxes));

    // The second run shows that the first report left the tool able to handle and report the same
    // input again.
    for (int run = 1; run <= 2; ++run) {
      boxes = tool.Calculate("2009-ab-01", "2009-12-24");
      Check(boxes == std::vector<Box>{{"Kelvaro", "'ab' is not a valid integer value.", true,
                                       true}} &&
                tool.Text("Edit1") == "2009-ab-01",
            "2009-ab-01 gives one stop-icon report, run " + std::to_string(run) + Describe(boxes));
    }
    boxes = tool.Calculate("2009-12-24", "2010-01-01");
    Check(boxes.empty() && tool.Text("Label4") == "8天", "the window works after the report");

    boxes = tool.ClickMenu("N212");
    Check(boxes ==
              std::vector<Box>{{"说明", "日期输入格式为\"YYYYMMDD\"或\"YYYY-MM-DD\"", false, true}},
          "the Instructions entry" + Describe(boxes));
    boxes = tool.ClickMenu("N1");
    Check(boxes == std::vector<Box>{{"关于", "此工具仅供个人学习参考", false, true}},
          "the About entry" + Describe(boxes));

    tool.Type("Edit2", "123456789012");
    Check(tool.Text("Edit2") == "1234567890", "typing stops at 10: " + tool.Text("Edit2"));

    // A log left by an earlier run would otherwise end the wait at once and be taken for this
    // click's result.
    DeleteFileW(url_log.c_str());
    tool.ClickLabel("Label5");
    std::string logged;
    // The log may be written some time after the click has been handled, so it is polled for up to
    // 200 x 50 ms, 10 seconds.
    for (int wait = 0; wait < 200 && logged.empty(); ++wait) {
      Sleep(50);
      logged = ReadFile(url_log);
    }
    Check(logged == expected_url + "\n", "the credit label opens " + expected_url + ": " + logged);

    tool.Click("Button2");
    Check(tool.ExitCode() == 0, "Exit ends the process with code 0");
  }
  {
    // The first process has been told to exit by now, so closing through the system menu needs a
    // fresh one.
    Tool tool(exe);
    SendMessageW(tool.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Check(tool.ExitCode() == 0, "the system menu's Close ends the process with code 0");
  }

  std::printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
