#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Why a calendar file, or files that disagree, cannot be used. The reason
// is worded twice: in English for kelvaro-count and Python, whose messages
// are English, and in Chinese for the window and the page, which speak
// Chinese throughout. The caller picks the one its surface speaks.
struct FileProblem {
  std::string path;      // the file; empty where the reason names the files
  std::size_t line = 0;  // where the reader stopped, from 1; 0 for the file as a whole
  std::string english;
  std::string chinese;

  // Returns: the problem of a file that could not be read (or fetched).
  static FileProblem CannotBeRead(std::string path) {
    return {std::move(path), 0, "cannot be read", "无法读取"};
  }

  // Returns: "PATH:LINE: reason", the path and the line where known.
  std::string English() const;
  // Returns: "PATH第LINE行：原因", the path and the line where known.
  std::string Chinese() const;

  friend bool operator==(const FileProblem&, const FileProblem&) = default;
};
