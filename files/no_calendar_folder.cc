// Calendar files where there is no disk: the page, whose calendar files come
// from the site it is served from (web/main.cc). The user has no folder of
// calendars there, and every folder is a missing one.

#include "calendar_folder.h"

namespace kelvaro {

std::string UserCalendarFolder() { return {}; }

CalendarFileResult LoadCalendarFile(const std::string& path) {
  return {{}, FileProblem::In(path, FileProblem::Kind::kCannotBeRead)};
}

UserCalendars LoadUserCalendars(const std::string& /*folder*/,
                                std::optional<std::vector<std::string>> only) {
  return {CalendarSet(only ? &*only : nullptr), {}, {}};
}

FolderStamp StampOf(const std::string& /*folder*/) { return {}; }

}  // namespace kelvaro
