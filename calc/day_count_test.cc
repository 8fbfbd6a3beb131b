#include "day_count.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "calendar_set.h"
#include "notices.h"

namespace {

// China's calendar with the test folder's 2100 on top (calc/testdata).
const WorkSchedule& China2100() {
  static const WorkSchedule schedule = [] {
    const std::string path = KELVARO_TESTDATA "/calendars/cn-2100.json";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    CalendarSet set;
    set.Add({ReadCalendarFile(path, bytes).file});
    return WorkSchedule(*set.Find("cn"), Weekend());
  }();
  return schedule;
}

struct ReadCase {
  const char* start;
  const char* end;
  std::vector<std::string> problems;
  const char* start_text;
  const char* end_text;
  bool counted;
};

const ReadCase kReadTable[] = {
    {"20091224", "2010-01-01", {}, "2009-12-24", "2010-01-01", true},
    {"", "2010-01-01", {std::string(kEmptyFieldNotice)}, "", "", false},
    {"2009122",
     "201001011",
     {std::string(kTooShortNotice), std::string(kBadFormatNotice)},
     "2009122",
     "2010-01-011",
     false},
    {"2009-02-30",
     "2009-03-01",
     {std::string(kNoSuchDayNotice)},
     "2009-02-30",
     "2009-03-01",
     false},
    {"2010-01-01",
     "2009-01-01",
     {std::string(kEndBeforeStartNotice)},
     "2010-01-01",
     "2009-01-01",
     false},
    // A conversion error stops the reading: nothing to write back.
    {"2009122",
     "2009-ab-01",
     {std::string(kTooShortNotice), "'ab' is not a valid integer value."},
     "",
     "",
     false},
};

TEST(CountDaysTest, ReadsTheTextsByTheWindowsRules) {
  for (const ReadCase& c : kReadTable) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    const DayCount count = CountDays(c.start, c.end);
    EXPECT_EQ(count.Problems(), c.problems);
    EXPECT_EQ(count.StartText(), c.start_text);
    EXPECT_EQ(count.EndText(), c.end_text);
    EXPECT_EQ(count.Counted(), c.counted);
  }
}

TEST(CountDaysTest, HoldsTheSpanOfTheDatesInOrder) {
  const DayCount count = CountDays("2100-02-01", "2100-03-01", {&China2100(), true});
  ASSERT_TRUE(count.Counted());
  EXPECT_EQ(count.Span().First(), DayNumber({2100, 2, 1}));
  EXPECT_EQ(count.Span().Last(), DayNumber({2100, 3, 1}));
  EXPECT_TRUE(count.Span().EndCounted());
  EXPECT_EQ(&count.Span().Schedule(), &China2100());
  EXPECT_FALSE(CountDays("2100-03-01", "2100-02-01").Counted());
}

// A details case: the numbers of each line, the words being notices.h's.
struct DetailsCase {
  const char* start;
  const char* end;
  int both_ends;
  const char* ymd_line;  // the second line, or null when there is none
  int workdays;
  const char* unknown_years;  // as YearsText names them, or null by the calendar
};

// Each line's words from notices.h, around the case's numbers.
std::string Expected(const DetailsCase& c) {
  std::string text =
      std::string(kBothEndsLead) + std::to_string(c.both_ends) + std::string(kDayUnit) + "\n";
  if (c.ymd_line != nullptr) text += std::string(c.ymd_line) + "\n";
  text += std::string(kWorkdaysLead) + std::to_string(c.workdays) + std::string(kDayUnit);
  // The fixture's years are its file's.
  if (c.unknown_years == nullptr) return text + "（不计截止日；按日历文件cn-2100.json）";
  return text + "（不计截止日；仅除周末；" + c.unknown_years + std::string(kUnknownYearsNotice) +
         "）";
}

constexpr DetailsCase kDetailsTable[] = {
    {"2100-02-01", "2100-03-01", 29, "1个月，即4周", 16, nullptr},
    // Under a week the result says it all: no line repeats it.
    {"2100-02-08", "2100-02-08", 1, nullptr, 0, nullptr},
    {"2100-02-10", "2100-02-15", 6, nullptr, 1, nullptr},
    {"2100-02-10", "2100-02-17", 8, "7天，即1周", 3, nullptr},
    {"2100-01-31", "2100-02-01", 2, nullptr, 0, nullptr},
    {"2100-01-04", "2101-03-06", 427, "1年2个月2天，即60周6天", 305, "2101年"},
    {"2097-12-01", "2101-01-29", 1155, "3年1个月28天，即164周6天", 825, "2097–2099年、2101年"},
};

TEST(CountDetailsTest, SaysAllOfTheCountInThreeLines) {
  for (const DetailsCase& c : kDetailsTable) {
    EXPECT_EQ(CountDetails(CountDays(c.start, c.end, {&China2100(), false}).Span()), Expected(c))
        << c.start;
  }
}

// The working days' line says whose schedule the span's years follow: the
// State Council's built in, or the files that gave them, by name.
TEST(CountDetailsTest, NamesWhoseScheduleTheWorkingDaysFollow) {
  CalendarSet set;
  set.Add({{"folder/cn-2027.csv", "cn", {{2027, {}, "folder/cn-2027.csv"}}},
           {"folder/cn-2100.csv", "cn", {{2100, {}, "folder/cn-2100.csv"}}},
           {"folder/cn-2101.csv", "cn", {{2101, {}, "folder/cn-2101.csv"}}},
           {"acme.csv", "acme", {{2026, {}, "acme.csv"}}}});
  const WorkSchedule cn(*set.Find("cn"), Weekend());
  const WorkSchedule stacked(*set.Find("cn+acme"), Weekend());
  const WorkSchedule weekend;
  const struct {
    const char* start;
    const char* end;
    const WorkSchedule* schedule;
    const char* note;
  } cases[] = {
      {"2026-01-05", "2026-01-09", &cn, "（不计截止日；按国务院节假日安排）"},
      {"2026-12-28", "2027-01-04", &cn, "（不计截止日；按国务院节假日安排及日历文件cn-2027.csv）"},
      {"2027-01-04", "2027-01-08", &cn, "（不计截止日；按日历文件cn-2027.csv）"},
      // The end is not counted: 2101 is not reached.
      {"2100-12-28", "2101-01-01", &cn, "（不计截止日；按日历文件cn-2100.csv）"},
      {"2100-12-28", "2101-01-04", &cn, "（不计截止日；按日历文件cn-2100.csv、cn-2101.csv）"},
      {"2026-01-05", "2026-01-09", &stacked,
       "（不计截止日；按国务院节假日安排及日历文件acme.csv）"},
      {"2026-01-05", "2026-01-09", &weekend, "（不计截止日；仅除周末）"},
  };
  for (const auto& c : cases) {
    const std::string details = CountDetails(CountDays(c.start, c.end, {c.schedule, false}).Span());
    EXPECT_TRUE(details.ends_with(c.note)) << c.start << " " << details;
  }
}

}  // namespace
