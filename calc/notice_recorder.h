#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "notice.h"

struct Notice {
  std::string text;
  std::string caption;
  friend bool operator==(const Notice&, const Notice&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Notice& n) {
    return os << '{' << n.text << " | " << n.caption << '}';
  }
};

// Test fixture piece: records every notice shown while it lives, in order.
class NoticeRecorder {
 public:
  NoticeRecorder()
      : scope_([this](std::string_view text, std::string_view caption) {
          notices.push_back({std::string(text), std::string(caption)});
        }) {}

  std::vector<Notice> notices;

 private:
  ScopedNoticeHandler scope_;
};

// A notice about the user's input.
inline Notice Warning(std::string_view text) { return {std::string(text), "警告"}; }
