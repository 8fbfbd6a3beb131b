#include "notice.h"

#include <string>
#include <utility>

#include "exception.h"

namespace {

NoticeHandler& InstalledHandler() {
  static NoticeHandler handler;
  return handler;
}

}  // namespace

void ShowNotice(std::string_view text, std::string_view caption) {
  const NoticeHandler& handler = InstalledHandler();
  // A notice nobody can see would let the command carry on as if the user had
  // read it; that is a wiring fault, reported like any other failure.
  if (!handler) throw Exception("No notice handler is installed for: " + std::string(text));
  handler(text, caption);
}

ScopedNoticeHandler::ScopedNoticeHandler(NoticeHandler handler)
    : previous_(std::exchange(InstalledHandler(), std::move(handler))) {}

ScopedNoticeHandler::~ScopedNoticeHandler() { InstalledHandler() = std::move(previous_); }
