#pragma once

#include <functional>
#include <string_view>

// The caption of every notice about the user's input.
inline constexpr std::string_view kWarningCaption = "警告";

// Shows a modal notice with an OK button and returns once the user has
// dismissed it. The logic calls this; what it shows depends on the installed
// NoticeHandler: the application installs its message box at start-up, tests
// install a recorder.
void ShowNotice(std::string_view text, std::string_view caption);

using NoticeHandler = std::function<void(std::string_view text, std::string_view caption)>;

// Installs `handler` for as long as this object lives, then puts back the one
// it replaced.
class ScopedNoticeHandler {
 public:
  explicit ScopedNoticeHandler(NoticeHandler handler);
  ~ScopedNoticeHandler();
  ScopedNoticeHandler(const ScopedNoticeHandler&) = delete;
  ScopedNoticeHandler& operator=(const ScopedNoticeHandler&) = delete;

 private:
  NoticeHandler previous_;
};
