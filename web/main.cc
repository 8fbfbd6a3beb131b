#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "start.h"
#include "tform1.h"
#include "web_platform.h"
#include "work_calendar.h"

// The page's entry points, which app.js and form.js call. The browser runs
// the message loop, so the tool lives here between the page's calls: from
// kelvaro_run until its main form closes.

// clang-format off
EM_JS(void, JsEnded, (), { KelvaroDom.ended(); });
// clang-format on

namespace kelvaro {
namespace {

// The running tool: its platform and application.
struct Running {
  WebPlatform platform;
  std::unique_ptr<Application> application;
};

std::unique_ptr<Running>& Tool() {
  static std::unique_ptr<Running> running;
  return running;
}

// Ends the tool: its forms go, and the page is told once it shows the
// last of what the tool did.
void End() {
  Tool().reset();
  JsEnded();
}

// The site's calendar files as the page hands them over, until it says that
// all have come.
std::vector<CalendarFileResult>& Arrived() {
  static std::vector<CalendarFileResult> files;
  return files;
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

// Starts the tool, up to its main form shown; the page calls it again to
// restart once it has ended. A failure to start is reported, and the tool
// ends.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvaro_run() {
  Tool() = std::make_unique<Running>();
  Tool()->application = Launch(Tool()->platform);
  if (!Tool()->application) End();
}

// One of the user's clicks or edits (web_events.h), for the running tool.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvaro_event(int event) {
  if (!Tool()) return;
  Tool()->platform.Dispatch(event);
  if (Tool()->platform.MainFormClosed()) End();
}

// One of the site's calendar files, `size` bytes at `bytes`, fetched from
// `path` (UTF-8); or, when `read` is 0, a file the site lists but that could
// not be fetched.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvaro_add_calendar(const char* path,
                                                          const std::uint8_t* bytes, int size,
                                                          int read) {
  if (read == 0) {
    Arrived().push_back({{}, FileProblem::In(path, FileProblem::Kind::kCannotBeRead)});
    return;
  }
  Arrived().push_back(ReadCalendarFile(
      path, {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)}));
}

// Every calendar file has come: the running window counts by them from its
// next Calculate on.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvaro_use_calendars() {
  if (Form1 != nullptr) Form1->AddCalendarFiles(std::move(Arrived()));
  Arrived().clear();
}
