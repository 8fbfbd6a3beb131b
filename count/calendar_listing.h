#pragma once

#include <string>

#include "work_calendar.h"

namespace kelvaro {

// Returns: `calendar`'s years as a listing's line: the name, the years it
// covers, then each run of years from one source ("built in" or the path),
// one a line, indented:
//   cn 2007-2028
//     2007-2027 built in
//     2028 /home/u/.local/share/kelvaro/calendars/cn-2028.json
std::string CalendarListing(const WorkCalendar& calendar);

}  // namespace kelvaro
