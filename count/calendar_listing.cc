#include "calendar_listing.h"

#include <cstdint>
#include <vector>

#include "work_schedule.h"

std::string CalendarListing(const WorkCalendar& calendar) {
  const std::vector<CalendarYear>& years = calendar.years;
  std::vector<std::int32_t> covered;
  for (const CalendarYear& year : years) covered.push_back(year.year);
  std::string text = calendar.name + " " + YearRunsText(YearRuns(covered)) + "\n";
  // Where they came from, a run of years from one source a line.
  for (std::size_t i = 0; i < years.size();) {
    std::size_t run = i;
    while (run + 1 < years.size() && years[run + 1].year == years[run].year + 1 &&
           years[run + 1].source == years[i].source) {
      ++run;
    }
    text += "  " + YearRunsText({{years[i].year, years[run].year}}) + " " +
            (years[i].source.empty() ? "built in" : years[i].source) + "\n";
    i = run + 1;
  }
  return text;
}
