#include "interrupt.h"

#include <gtest/gtest.h>

#include <string>

#include "civil_date.h"
#include "normalize_date.h"
#include "work_calendar.h"
#include "work_schedule.h"

namespace kelvaro {

namespace {

// The asks a check has answered, and the one it says to stop at (0: never).
int asked = 0;
int stop_at = 0;
bool StopAtAsk() { return ++asked == stop_at; }
bool Never() { return false; }

// A calendar file of every day of 2001-2060 but the weekend's: each a long
// loop for every reader, and for the schedule built from it.
std::string EveryDayCsv() {
  std::string csv = "date,name,off\n";
  for (std::int64_t day = DayNumber({2001, 1, 1}); day < DayNumber({2061, 1, 1}); ++day) {
    csv += CanonicalDateText(DateOfDayNumber(day)) + ",x,1\n";
  }
  return csv;
}

// A year of holiday-cn's JSON, each day with a long array of its own.
std::string EveryDayJson() {
  std::string numbers = "0";
  for (int i = 1; i < 100; ++i) numbers += "," + std::to_string(i);
  std::string json = R"({"year": 2100, "days": [)";
  for (std::int64_t day = DayNumber({2100, 1, 1}); day < DayNumber({2101, 1, 1}); ++day) {
    json += R"({"name": "x", "date": ")" + CanonicalDateText(DateOfDayNumber(day)) +
            R"(", "isOffDay": true, "a": [)" + numbers + "]},";
  }
  json.back() = ']';
  return json + "}";
}

TEST(InterruptTest, EachLongLoopStopsWhenItsCheckSaysSo) {
  const std::string csv = EveryDayCsv();
  const std::string json = EveryDayJson();
  const WorkCalendar calendar{"long", ReadCalendarFile("long.csv", csv).file.years, {}};
  ASSERT_EQ(calendar.years.size(), 60U);
  const struct {
    const char* loop;
    void (*run)(const std::string& csv, const std::string& json, const WorkCalendar& calendar);
  } loops[] = {
      {"csv", [](const std::string& c, const std::string&,
                 const WorkCalendar&) { ReadCalendarFile("long.csv", c); }},
      {"json", [](const std::string&, const std::string& j,
                  const WorkCalendar&) { ReadCalendarFile("cn-2100.json", j); }},
      {"schedule", [](const std::string&, const std::string&,
                      const WorkCalendar& w) { WorkSchedule(w, Weekend()); }},
  };
  for (const auto& loop : loops) {
    SCOPED_TRACE(loop.loop);
    asked = 0;
    stop_at = 3;
    {
      const InterruptibleBy check(&StopAtAsk);
      EXPECT_THROW(loop.run(csv, json, calendar), Interrupted);
    }
    EXPECT_EQ(asked, 3);
    // Once the check is gone, the loop runs to its end.
    asked = 0;
    EXPECT_NO_THROW(loop.run(csv, json, calendar));
    EXPECT_EQ(asked, 0);
  }
}

TEST(InterruptTest, AnInnerCheckGivesWayToTheOuterOne) {
  asked = 0;
  stop_at = 1;
  const InterruptibleBy outer(&StopAtAsk);
  {
    const InterruptibleBy inner(&Never);
    EXPECT_NO_THROW(AskInterrupt());
  }
  EXPECT_THROW(AskInterrupt(), Interrupted);
}

}  // namespace

}  // namespace kelvaro
