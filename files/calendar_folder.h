#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calendar_set.h"
#include "work_calendar.h"

namespace kelvaro {

// Calendar files on disk: the user's folder, and files named one by one. The
// one place that finds folders and reads files, for the window, kelvaro-count
// and Python; calc/ parses the bytes. Paths are UTF-8 (on Windows, opened as
// UTF-16). No std::filesystem, and no streams on Windows: kelvaro.exe stays a
// small static file. The page, which has no disk, has no folder
// (no_calendar_folder.cc).

// Returns: the user's calendar folder: on Windows %APPDATA%\Kelvaro\calendars,
// elsewhere $XDG_DATA_HOME/kelvaro/calendars (an absolute $XDG_DATA_HOME; by
// default ~/.local/share/kelvaro/calendars). Empty when the environment
// names no home.
std::string UserCalendarFolder();

// Reads the calendar file at `path`; the error says so when it cannot be
// read.
CalendarFileResult LoadCalendarFile(const std::string& path);

// Returns: when the file at `path` last changed, in seconds since
// 1970-01-01 UTC, or 0 when that cannot be known.
std::int64_t ModifiedSeconds(const std::string& path);

// Returns: the built-in calendars with the calendar files of `folder` added,
// in the order of their names: every one, or those of the calendars `only`
// names (lower case), so that a run reads no more than it counts by. A name
// that is no calendar file's (ParseCalendarFileName) and hidden names are
// passed over; a bad file, a calendar file's name that is no file that can
// be read, and two files that give a year differently are left out and
// named. A missing folder adds nothing.
UserCalendars LoadUserCalendars(const std::string& folder,
                                std::optional<std::vector<std::string>> only = std::nullopt);

// What a folder holds, as far as its calendars go: each name in it, with
// its size and time of last change, so that equal stamps mean the same
// files. (A file edited in place changes its own size or time, not its
// folder's.)
struct FolderStamp {
  std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> entries;
  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

// Returns: `folder`'s stamp now; empty for a missing folder.
FolderStamp StampOf(const std::string& folder);

}  // namespace kelvaro
