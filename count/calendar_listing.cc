#include "calendar_listing.h"

#include <cstdint>
#include <vector>

#include "work_schedule.h"

namespace kelvaro {

std::string CalendarListing(const WorkCalendar& calendar) {
  const std::vector<CalendarYear>& years = calendar.years;
  std::vector<std::int32_t> covered;
  for (const CalendarYear& year : years) covered.push_back(year.year);
  std::string text = calendar.name + " " + YearRunsText(YearRuns(covered)) + "\n";
  // Where they came from, a run of years from one source a line.
  for (const SourceRun& run : SourceRuns(calendar)) {
    text += "  " + YearRunsText({run.years}) + " " + std::string(run.SourceText()) + "\n";
  }
  return text;
}

}  // namespace kelvaro
