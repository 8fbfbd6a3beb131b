#pragma once

#include <string>
#include <vector>

#include "calendar_set.h"
#include "work_calendar.h"

// Calendar files on disk: the user's folder, and files named one by one. The
// one place that finds folders and reads files, for the window, kelvaro-count
// and Python; calc/ parses the bytes. Paths are UTF-8 (on Windows, opened as
// UTF-16). No std::filesystem, and no streams on Windows: kelvaro.exe stays a
// small static file.

// Returns: the user's calendar folder: on Windows %APPDATA%\Kelvaro\calendars,
// elsewhere $XDG_DATA_HOME/kelvaro/calendars (an absolute $XDG_DATA_HOME; by
// default ~/.local/share/kelvaro/calendars). Empty when the environment
// names no home.
std::string UserCalendarFolder();

// Reads the calendar file at `path`; the error says so when it cannot be
// read.
CalendarFileResult LoadCalendarFile(const std::string& path);

// Returns: the built-in calendars with every file of `folder` (by name; no
// subfolders or hidden files) added. A bad file, or two that give a year
// differently, are left out and named; a missing folder adds nothing.
UserCalendars LoadUserCalendars(const std::string& folder);
