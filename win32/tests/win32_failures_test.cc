// The Windows platform's failure paths, in process, under Wine: a form whose
// control cannot be made leaves nothing behind, and a platform that cannot
// make its application window is reported by the start routine, which still
// returns 0. Failures are forced with a CBT hook that refuses the creation
// of windows of one class.
#include "start.h"
#include "tform1_form.h"
#include "win32_form_window.h"
#include "win32_platform.h"
#include "wine_check.h"

namespace kelvaro {
namespace {

using namespace wine_check;

// While it lives, no window of the class `refused` can be made on the
// calling thread.
class RefuseWindows {
 public:
  explicit RefuseWindows(std::wstring refused) {
    refused_ = std::move(refused);
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~RefuseWindows() { UnhookWindowsHookEx(hook_); }
  RefuseWindows(const RefuseWindows&) = delete;
  RefuseWindows& operator=(const RefuseWindows&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
      const wchar_t* name = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs->lpszClass;
      if (!IS_INTRESOURCE(name) && _wcsicmp(name, refused_.c_str()) == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline std::wstring refused_;
  HHOOK hook_;
};

int ThreadWindowsOfClass(const wchar_t* class_name) {
  struct Count {
    const wchar_t* class_name;
    int found;
  } count = {class_name, 0};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* c = reinterpret_cast<Count*>(param);
        c->found += ClassOf(window) == c->class_name ? 1 : 0;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.found;
}

bool QuitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A form's events, which nothing here sends.
struct NoEvents final : FormEvents {
  void Clicked(std::size_t /*component*/) override {}
  void UserEdited(std::size_t /*component*/, std::string_view /*text*/) override {}
};

void HalfBuiltFormLeavesNothing() {
  Win32Platform platform;
  platform.Initialize();
  const FormPlan plan(kTForm1Form);
  NoEvents events;
  bool failed = false;
  {
    RefuseWindows refuse(L"Edit");
    try {
      platform.CreateFormWindow(plan, events);
    } catch (const Exception& e) {
      failed = e.Message() == "CreateWindowExW failed for Edit1";
    }
  }
  Check(failed, "an edit that cannot be made fails the form with its name");
  Check(ThreadWindowsOfClass(Win32FormWindow::kClassName) == 0, "no half-built form is left");
  Check(!QuitPosted(), "the half-built main form posted no quit message");

  std::unique_ptr<FormWindow> form = platform.CreateFormWindow(plan, events);
  Check(ThreadWindowsOfClass(Win32FormWindow::kClassName) == 1, "the same form builds afterwards");
  form.reset();
  Check(ThreadWindowsOfClass(Win32FormWindow::kClassName) == 0, "and goes with its object");
}

void PlatformFailureIsReportedAndStartReturnsZero() {
  int code = -1;
  const std::vector<Box> boxes = AnswerBoxes(GetCurrentProcessId(), nullptr, [&] {
    RefuseWindows refuse(L"KelvaroApplication");
    Win32Platform platform;
    code = Start(platform);
  });
  Check(boxes == std::vector<Box>{{"", "CreateWindowExW failed for the application.", true, false}},
        "a platform that cannot start is reported" + Describe(boxes));
  Check(code == 0, "and the start routine returns 0: " + std::to_string(code));
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

int wmain() {
  HalfBuiltFormLeavesNothing();
  PlatformFailureIsReportedAndStartReturnsZero();
  return Summary();
}
