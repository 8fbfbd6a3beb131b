#include "day_count.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "calendar_set.h"
#include "notices.h"

namespace kelvaro {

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

// The details, whole: the days with both ends; years, months and days and
// the weeks (none under a week); the working, statutory and rest days with
// whose schedule they follow, or the weekend's count where a year is
// unknown; each date's lunar date with its holiday or term. (The fixture's
// 2100 is its file's.)
TEST(CountDetailsTest, SaysAllOfTheCount) {
  const struct {
    const char* start;
    const char* end;
    const char* details;
  } cases[] = {
      {"2100-02-01", "2100-03-01",
       "含首尾共29天\n1个月，即4周\n"
       "工作日16天，法定节假日4天，休息日8天（不计截止日；按日历文件cn-2100.json）\n"
       "2100-02-01：农历腊月廿三\n2100-03-01：农历正月廿一"},
      // Under a week the result says it all: no line repeats it. One date,
      // one line.
      {"2100-02-08", "2100-02-08",
       "含首尾共1天\n工作日0天，法定节假日0天，休息日0天（不计截止日；按日历文件cn-2100.json）\n"
       "2100-02-08：农历腊月三十，春节"},
      {"2100-02-10", "2100-02-15",
       "含首尾共6天\n工作日1天，法定节假日2天，休息日2天（不计截止日；按日历文件cn-2100.json）\n"
       "2100-02-10：农历正月初二，春节\n2100-02-15：农历正月初七"},
      {"2009-12-24", "2010-01-01",
       "含首尾共9天\n8天，即1周1天\n"
       "工作日6天，法定节假日0天，休息日2天（不计截止日；按国务院节假日安排）\n"
       "2009-12-24：农历冬月初九\n2010-01-01：农历冬月十七，元旦"},
      // A rest day of the festival, and a make-up Sunday with the holiday
      // it serves.
      {"2027-02-09", "2027-02-14",
       "含首尾共6天\n"
       "工作日0天，法定节假日0天，休息日5天（不计截止日；按国务院节假日安排）\n"
       "2027-02-09：农历正月初四，春节\n2027-02-14：农历正月初九，春节补班"},
      // Years the calendar lacks: the weekend's count; the statutory days
      // where the law's data reaches, no lunar date past 2100.
      {"2100-01-04", "2101-03-06",
       "含首尾共427天\n1年2个月2天，即60周6天\n"
       "工作日305天（不计截止日；仅除周末；2101年的节假日安排未知）\n2100-01-04：农历冬月廿四"},
      {"2097-12-01", "2101-01-29",
       "含首尾共1155天\n3年1个月28天，即164周6天\n"
       "工作日825天（不计截止日；仅除周末；2097–2099年、2101年的节假日安排未知）\n"
       "2097-12-01：农历十月廿八"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountDetails(CountDays(c.start, c.end, {&China2100(), false}).Span()), c.details)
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
    EXPECT_NE(details.find(c.note), std::string::npos) << c.start << " " << details;
  }
}

}  // namespace

}  // namespace kelvaro
