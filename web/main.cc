#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "start.h"
#include "tform1.h"
#include "web_platform.h"
#include "work_calendar.h"

namespace {

// The site's calendar files as the page hands them over, until it says that
// all have come.
std::vector<CalendarFileResult>& Arrived() {
  static std::vector<CalendarFileResult> files;
  return files;
}

}  // namespace

// Runs the tool once, from start-up until its main form closes; the page
// calls it again to restart. Returns the start routine's exit code.
extern "C" EMSCRIPTEN_KEEPALIVE int kelvaro_run() {
  WebPlatform platform;
  return Start(platform);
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
