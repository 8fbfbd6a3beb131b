// Drives the real kelvaro.exe from outside, as a user would: types, pastes,
// presses Enter, clicks, answers every message box while recording it, and
// reads the window back. Run under Wine by wine_test.sh.
// Usage: kelvaro_driver KELVARO_EXE ARTIFACT_DIR URL_LOG EXPECTED_URL
//        kelvaro_driver KELVARO_EXE --stays-on-screen
//        kelvaro_driver KELVARO_EXE --dpi DPI ARTIFACT_DIR
//        kelvaro_driver KELVARO_EXE --calculates
#include <oleacc.h>
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control_ids.h"
#include "tform1_form.h"
#include "tform1_scenarios.h"
#include "win32_text.h"
#include "wine_check.h"

namespace kelvaro {
namespace {

using namespace wine_check;

// One running kelvaro.exe.
class Tool {
 public:
  explicit Tool(const std::wstring& exe) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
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

  ~Tool() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND Form() const { return form_; }
  DWORD ProcessId() const { return process_.dwProcessId; }

  // The command identifier of the form's component `name`.
  static int IdOf(std::string_view name) {
    for (std::size_t index = 0; index < kTForm1Form.components.size(); ++index) {
      if (kTForm1Form.components[index].name == name) return ControlId(index);
    }
    std::printf("FAIL: the form has no %.*s\n", static_cast<int>(name.size()), name.data());
    std::exit(1);
  }

  HWND Control(std::string_view name) const { return GetDlgItem(form_, IdOf(name)); }

  std::string Text(std::string_view name) const { return WindowText(Control(name)); }

  void SetText(std::string_view name, std::string_view text) const {
    SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
  }

  // Types into a field key by key, through the edit control's own input path.
  void Type(std::string_view name, std::string_view text) const {
    SetText(name, "");
    for (wchar_t c : ToWide(text)) SendMessageW(Control(name), WM_CHAR, c, 0);
  }

  // Runs `action` while answering every box the tool brings up.
  std::vector<Box> Answering(const std::function<void()>& action,
                             const std::function<void(HWND)>& while_shown = {}) const {
    return AnswerBoxes(process_.dwProcessId, form_, action, while_shown);
  }

  std::vector<Box> Click(std::string_view name) const {
    HWND control = Control(name);
    return Answering([control] { SendMessageW(control, BM_CLICK, 0, 0); });
  }

  std::vector<Box> ClickLabel(std::string_view name) const {
    HWND label = Control(name);
    return Answering([label] {
      SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    });
  }

  std::vector<Box> ClickMenu(std::string_view name) const {
    const WPARAM command = MAKEWPARAM(IdOf(name), 0);
    HWND form = form_;
    return Answering([form, command] { SendMessageW(form, WM_COMMAND, command, 0); });
  }

  // Presses Enter in a field, through the tool's own message loop as a
  // keyboard would; the tool handles it after this returns.
  void PressEnter(std::string_view name) const { PressEnter(Control(name)); }
  static void PressEnter(HWND control) {
    PostMessageW(control, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(control, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
  }

  // Pastes `text` from the clipboard over the field's selection from `from`
  // to `to` (-1: the end), as Ctrl+V does.
  void Paste(std::string_view name, std::string_view text, int from, int to) const {
    static HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const std::wstring wide = ToWide(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(Control(name), EM_SETSEL, static_cast<WPARAM>(from), to);
    SendMessageW(Control(name), WM_PASTE, 0, 0);
  }

  // The accessible name that the system's accessibility layer gives a
  // component.
  std::string AccessibleName(std::string_view name) const {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(Control(name), static_cast<DWORD>(OBJID_CLIENT),
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
    if (FAILED(found)) {
      char error[64];
      std::snprintf(error, sizeof error, "(no accessible object: 0x%08lx)",
                    static_cast<unsigned long>(found));
      return error;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::string result;
    if (SUCCEEDED(accessible->get_accName(self, &text)) && text) {
      result = ToUtf8(std::wstring_view(text, SysStringLen(text)));
    }
    SysFreeString(text);
    accessible->Release();
    return result;
  }

  // The text of the tooltip the tool gives component `name` (its details),
  // read in the tool's own memory, where the tooltip control writes it.
  std::string TooltipText(std::string_view name) const {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = form_;
    tool.uId = reinterpret_cast<UINT_PTR>(Control(name));
    return RemoteTooltip(tool, nullptr);
  }

  // The text of the tooltip the mouse gets at `point` on the form (client
  // coordinates), as the tooltip control finds its tool there; empty for
  // none.
  std::string TooltipAt(POINT point) const {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    return RemoteTooltip(tool, &point);
  }

  // A point on the form, in client coordinates: `across` of the way over
  // the control `name`, halfway down.
  POINT PointOf(std::string_view name, double across) const {
    RECT rect = {};
    GetWindowRect(Control(name), &rect);
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left + static_cast<LONG>(across * (rect.right - rect.left)),
            (rect.top + rect.bottom) / 2};
  }

  std::string RemoteTooltip(TTTOOLINFOW tool, const POINT* hit) const {
    struct Search {
      DWORD process;
      HWND found;
    } search = {process_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == s->process && ClassOf(window) == L"tooltips_class32") s->found = window;
          return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) return {};
    constexpr std::size_t kChars = 512;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                                 process_.dwProcessId);
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(TTHITTESTINFOW) + kChars * sizeof(wchar_t),
                       MEM_COMMIT, PAGE_READWRITE));
    bool found = true;
    if (hit != nullptr) {
      // The tool under the point, written into the request's own record.
      TTHITTESTINFOW test = {};
      test.hwnd = form_;
      test.pt = *hit;
      test.ti.cbSize = sizeof test.ti;
      WriteProcessMemory(process, remote, &test, sizeof test, nullptr);
      found = SendMessageW(search.found, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(remote)) != 0;
      ReadProcessMemory(process, remote, &test, sizeof test, nullptr);
      tool = test.ti;
    }
    wchar_t text[kChars] = {};
    if (found) {
      tool.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof(TTHITTESTINFOW));
      WriteProcessMemory(process, remote, &tool, sizeof tool, nullptr);
      SendMessageW(search.found, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(remote));
      ReadProcessMemory(process, remote + sizeof(TTHITTESTINFOW), text,
                        sizeof text - sizeof(wchar_t), nullptr);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return ToUtf8(std::wstring_view(text));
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

std::string ReadFile(const std::wstring& path) {
  std::ifstream in{std::filesystem::path(path)};
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Returns: whether `condition` came true within five seconds.
bool WaitFor(const std::function<bool()>& condition) {
  for (int wait = 0; wait < 100; ++wait) {
    if (condition()) return true;
    Sleep(50);
  }
  return false;
}

// Today as the tool writes dates.
std::string TodayText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  return text;
}

// The days from `date`, written as the tool writes dates, to 2099-12-31.
long long DaysTo20991231(const std::string& date) {
  SYSTEMTIME from_date = {};
  std::sscanf(date.c_str(), "%4hu-%2hu-%2hu", &from_date.wYear, &from_date.wMonth, &from_date.wDay);
  SYSTEMTIME last = {2099, 12, 0, 31, 0, 0, 0, 0};
  FILETIME from;
  FILETIME to;
  SystemTimeToFileTime(&from_date, &from);
  SystemTimeToFileTime(&last, &to);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return (ticks(to) - ticks(from)) / (10'000'000LL * 60 * 60 * 24);
}

// On a screen too small for the designed place, the window lies wholly
// inside the work area.
int StaysOnScreen(const std::wstring& exe) {
  Tool tool(exe);
  RECT frame;
  RECT work;
  GetWindowRect(tool.Form(), &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  Check(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
            frame.bottom <= work.bottom && frame.left != 289,
        "on a " + std::to_string(work.right) + "x" + std::to_string(work.bottom) +
            " work area the window moved inside it, to " + std::to_string(frame.left) + "," +
            std::to_string(frame.top));
  tool.Click("Button2");
  Check(tool.ExitCode() == 0, "Exit ends the process with code 0");
  return Summary();
}

// What a screen reader hears of the tool's live regions: for each change,
// the control and its text when the event came, through an out-of-context
// WinEvent hook as MSAA and UI Automation clients listen. Events come while
// this thread takes messages (Listen).
std::vector<std::pair<HWND, std::string>> announced;

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                                  LONG /*child*/, DWORD /*thread*/, DWORD /*time*/) {
  if (object == OBJID_CLIENT) announced.emplace_back(window, WindowText(window));
}

void Listen(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (GetTickCount64() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
}

// Each of the shared table's scenarios, one after another on one window.
void RunScenarios(const Tool& tool) {
  for (const Scenario& scenario : TForm1Scenarios()) {
    for (const ScenarioStep& step : scenario.steps) {
      const std::vector<std::string>& args = step.args;
      const std::string& name = args.at(0);
      std::vector<Box> boxes;
      if (step.verb == "type") {
        tool.Type(name, args.at(1));
      } else if (step.verb == "paste") {
        tool.Paste(name, args.at(1), std::stoi(args.at(2)), std::stoi(args.at(3)));
      } else if (step.verb == "click") {
        const ComponentKind kind = kTForm1Form.components[kTForm1Form.IndexOf(name)].kind;
        boxes = kind == ComponentKind::kMenuItem ? tool.ClickMenu(name) : tool.Click(name);
      } else if (step.verb == "enter") {
        boxes = tool.Answering([&] {
          tool.PressEnter(name);
          Sleep(800);  // the tool handles the key after this returns
        });
      } else if (step.verb == "shows") {
        // Bytes that are not valid UTF-8 show as the system's decoder makes them.
        const std::string shown = ToUtf8(ToWide(args.at(1)));
        Check(tool.Text(name) == shown,
              scenario.name + ": " + name + " shows " + shown + ": " + tool.Text(name));
      } else if (step.verb == "details") {
        const std::string tip = tool.TooltipText(name);
        Check(tip == args.at(1), scenario.name + ": the tooltip of " + name + " says " + tip);
        // The mouse finds the same anywhere on the row: on the caption that
        // names the label, and in the gap between them.
        const POINT caption = tool.PointOf("Label3", 0.2);
        const POINT gap = {(tool.PointOf("Label3", 1.0).x + tool.PointOf(name, 0.0).x) / 2,
                           tool.PointOf(name, 0.0).y};
        for (const POINT point : {caption, gap}) {
          const std::string at = tool.TooltipAt(point);
          Check(at == args.at(1), scenario.name + ": the row's tooltip at x " +
                                      std::to_string(point.x) + " says " + at);
        }
      }
      std::vector<Box> expected;
      for (const ExpectedBox& box : step.boxes) {
        expected.push_back({box.caption, box.text, box.stop, true});
      }
      if (step.verb == "click" || step.verb == "enter") {
        Check(boxes == expected, scenario.name + ": " + step.verb + " " + name + Describe(boxes));
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

// At `dpi`, set for the Wine prefix, the window and every control scale from
// 96 DPI and every caption shows whole.
int ScalesTo(const std::wstring& exe, int dpi, const std::wstring& artifacts) {
  Tool tool(exe);
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const auto about = [](long actual, int expected) {
    return actual >= expected - 1 && actual <= expected + 1;
  };
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  RECT frame;
  GetWindowRect(tool.Form(), &frame);
  Check(about(frame.right - frame.left, scaled(kTForm1Form.bounds.width)) &&
            about(frame.bottom - frame.top, scaled(kTForm1Form.bounds.height)),
        "the window measures " + std::to_string(frame.right - frame.left) + " x " +
            std::to_string(frame.bottom - frame.top) + at);
  RECT client;
  GetClientRect(tool.Form(), &client);
  for (const ComponentDescription& component : kTForm1Form.components) {
    if (component.kind == ComponentKind::kMainMenu || component.kind == ComponentKind::kMenuItem) {
      continue;
    }
    HWND control = tool.Control(component.name);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, tool.Form(), reinterpret_cast<POINT*>(&rect), 2);
    const std::string where = std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
                              std::to_string(rect.right - rect.left) + "x" +
                              std::to_string(rect.bottom - rect.top) + " in a client area of " +
                              std::to_string(client.right) + "x" + std::to_string(client.bottom);
    bool ok = about(rect.left, scaled(component.bounds.left)) &&
              about(rect.top, scaled(component.bounds.top)) && rect.right <= client.right &&
              rect.bottom <= client.bottom;
    if (component.kind == ComponentKind::kLabel) {
      // A label sizes itself to its caption: the caption, measured in the
      // description's font at this DPI, must fit whole.
      const FontDescription& font = component.font ? *component.font : kTForm1Form.font;
      HFONT measured =
          CreateFontW(scaled(font.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, ToWide(font.name).c_str());
      const std::wstring text = ToWide(WindowText(control));
      HDC dc = GetDC(nullptr);
      const HGDIOBJ previous = SelectObject(dc, measured);
      SIZE extent = {};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      SelectObject(dc, previous);
      ReleaseDC(nullptr, dc);
      DeleteObject(measured);
      ok = ok && rect.right - rect.left >= extent.cx;
    } else {
      ok = ok && about(rect.right - rect.left, scaled(component.bounds.width)) &&
           about(rect.bottom - rect.top, scaled(component.bounds.height));
    }
    Check(ok, std::string(component.name) + " at " + where + at);
  }
  Screenshot(artifacts + L"\\kelvaro-win32-" + std::to_wstring(dpi) + L"dpi.bmp");
  tool.Click("Button2");
  Check(tool.ExitCode() == 0, "Exit ends the process with code 0");
  return Summary();
}

// One Calculate on a freshly installed copy, and Exit.
int Calculates(const std::wstring& exe) {
  Tool tool(exe);
  const std::vector<Box> boxes = tool.Calculate("20091224", "2010-01-01");
  Check(boxes.empty() && tool.Text("Label4") == "8天",
        "20091224 -> 2010-01-01 gives 8天: " + tool.Text("Label4") + Describe(boxes));
  tool.Click("Button2");
  Check(tool.ExitCode() == 0, "Exit ends the process with code 0");
  return Summary();
}

int wmain(int argc, wchar_t* argv[]) {
  if (argc == 3 && std::wstring_view(argv[2]) == L"--stays-on-screen") {
    return StaysOnScreen(argv[1]);
  }
  if (argc == 3 && std::wstring_view(argv[2]) == L"--calculates") return Calculates(argv[1]);
  if (argc == 5 && std::wstring_view(argv[2]) == L"--dpi") {
    return ScalesTo(argv[1], std::stoi(argv[3]), argv[4]);
  }
  if (argc != 5) {
    std::printf("usage: kelvaro_driver KELVARO_EXE ARTIFACT_DIR URL_LOG EXPECTED_URL\n");
    return 2;
  }
  CoInitialize(nullptr);
  const std::wstring exe = argv[1];
  const std::wstring artifacts = argv[2];
  const std::wstring url_log = argv[3];
  const std::string expected_url = ToUtf8(argv[4]);

  {
    // A run across midnight may see either day.
    const std::string started_on = TodayText();
    Tool tool(exe);
    Sleep(500);
    Screenshot(artifacts + L"\\kelvaro-win32.bmp");

    wchar_t title[64] = {};
    GetWindowTextW(tool.Form(), title, 64);
    Check(ToUtf8(title) == "Kelvaro", "the window's caption is Kelvaro");
    RECT frame;
    GetWindowRect(tool.Form(), &frame);
    Check(frame.right - frame.left == kTForm1Form.bounds.width &&
              frame.bottom - frame.top == kTForm1Form.bounds.height,
          "the window measures as its description");
    Check((GetWindowLongW(tool.Form(), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0,
          "the window cannot be resized");
    const std::string today = tool.Text("Edit1");
    Check(today == started_on || today == TodayText(),
          "the start field shows today as the tool writes dates: " + today);
    Check(tool.Text("Edit2").empty() && tool.Text("Label4").empty(),
          "the end field and the result start empty");
    Check(
        tool.AccessibleName("Label4").empty(),
        "the empty result has an empty name, not its caption's: " + tool.AccessibleName("Label4"));
    tool.SetText("Edit2", "2099-12-31");
    std::vector<Box> first = tool.Click("Button1");
    Check(first.empty() && tool.Text("Label4") == std::to_string(DaysTo20991231(today)) + "天",
          "the first Calculate counts from today with no notice: " + tool.Text("Label4") +
              Describe(first));
    Check(tool.AccessibleName("Edit1").starts_with("起始日期") &&
              tool.AccessibleName("Edit2").starts_with("截止日期"),
          "the date fields are named by their labels: " + tool.AccessibleName("Edit1") + ", " +
              tool.AccessibleName("Edit2"));
    Check(tool.AccessibleName("Label4") == tool.Text("Label4"),
          "the result reads as the count: " + tool.AccessibleName("Label4"));

    // Calculate clears the result, then shows the count: two announcements.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        OnLiveRegionChanged, tool.ProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    Listen(100);
    announced.clear();
    std::vector<Box> boxes = tool.Calculate("20091224", "2010-01-01");
    Check(boxes.empty() && tool.Text("Edit1") == "2009-12-24" &&
              tool.Text("Edit2") == "2010-01-01" && tool.Text("Label4") == "8天",
          "20091224 -> 2010-01-01 gives 8天 with both fields rewritten: " + tool.Text("Label4") +
              Describe(boxes));
    Listen(500);
    UnhookWinEvent(hook);
    const HWND result = tool.Control("Label4");
    Check(hook && announced.size() == 2 && announced[0].first == result &&
              announced[1].first == result && announced[1].second == "8天",
          "a WinEvent hook hears the result change twice, last as 8天: " +
              std::to_string(announced.size()) + " events" +
              (announced.empty() ? "" : ", last " + announced.back().second));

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
    Check(boxes.size() == 2 && IsWindowEnabled(tool.Form()) && GetForegroundWindow() == tool.Form(),
          "after two notices the window is enabled and active again" + Describe(boxes));

    RunScenarios(tool);

    tool.SetText("Edit1", "2009122");
    tool.SetText("Edit2", "2010-01-01");
    std::vector<Box> after_enter = tool.Answering(
        [&] {
          tool.PressEnter("Edit1");
          Sleep(1500);  // time for the notice, and for a second one were Enter to start one
        },
        [&](HWND box) {
          // Dismissed with Enter, as a keyboard user does.
          Tool::PressEnter(GetDlgItem(box, IDOK));
          WaitFor([&] { return !IsWindow(box); });
        });
    Check(after_enter == std::vector<Box>{Warning("日期输入长度过短！")},
          "the Enter that dismisses a notice starts nothing" + Describe(after_enter));

    DeleteFileW(url_log.c_str());
    tool.ClickLabel("Label5");
    std::string logged;
    for (int wait = 0; wait < 200 && logged.empty(); ++wait) {
      Sleep(50);
      logged = ReadFile(url_log);
    }
    Check(logged == expected_url + "\n", "the credit label opens " + expected_url + ": " + logged);

    tool.Click("Button2");
    Check(tool.ExitCode() == 0, "Exit ends the process with code 0");
  }
  {
    Tool tool(exe);
    SendMessageW(tool.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Check(tool.ExitCode() == 0, "the system menu's Close ends the process with code 0");
  }

  return Summary();
}
