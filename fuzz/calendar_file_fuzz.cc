// A calendar file of any bytes, read as CSV or, when it starts with "{", as
// holiday-cn's JSON: it is read or refused with a reason, and what is read
// is years in order, each with its days in order, that a schedule counts by.
#include <cstdint>
#include <string_view>

#include "civil_date.h"
#include "fuzz_check.h"
#include "work_calendar.h"
#include "work_schedule.h"

using namespace kelvaro;  // the entry point is outside the namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const CalendarFileResult read =
      ReadCalendarFile(bytes.starts_with('{') ? "cn-2100.json" : "acme.csv", bytes);
  if (read.problem) {
    // Refused, and said why in both languages.
    FUZZ_CHECK(read.file.years.empty());
    FUZZ_CHECK(!read.problem->English().empty() && !read.problem->Chinese().empty());
    return 0;
  }
  FUZZ_CHECK(!read.file.years.empty());
  for (std::size_t i = 0; i < read.file.years.size(); ++i) {
    const CalendarYear& year = read.file.years[i];
    if (i > 0) FUZZ_CHECK(read.file.years[i - 1].year < year.year);
    for (std::size_t d = 1; d < year.days.size(); ++d) {
      FUZZ_CHECK(year.days[d - 1].day < year.days[d].day);
    }
  }
  const WorkCalendar calendar = {read.file.calendar, read.file.years, {}};
  const WorkSchedule schedule(calendar, Weekend());
  const CalendarYear& first = read.file.years.front();
  const std::int64_t from = DayNumber({first.year, 1, 1});
  const CalendarAnswer answer = schedule.WorkdaysIn(from, from + 366);
  if (answer.value) FUZZ_CHECK(*answer.value >= 0 && *answer.value <= 366);
  return 0;
}
