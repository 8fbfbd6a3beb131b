#include "day_count.h"

#include <gtest/gtest.h>

#include "calendar_folder.h"
#include "notices.h"

namespace {

// China's calendar with the test folder's 2100 on top (calc/testdata).
const WorkSchedule& China2100() {
  static const UserCalendars user = LoadUserCalendars(KELVARO_TESTDATA "/calendars");
  static const WorkSchedule schedule(*user.calendars.Find("cn"), Weekend());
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
    {"", "2010-01-01", {"起始日期或截止日期不能为空！"}, "", "", false},
    {"2009122",
     "201001011",
     {"日期输入长度过短！", "日期输入格式有误！"},
     "2009122",
     "2010-01-011",
     false},
    {"2009-02-30", "2009-03-01", {"当月此日期不存在！"}, "2009-02-30", "2009-03-01", false},
    {"2010-01-01", "2009-01-01", {"截止日期不能早于起始日期！"}, "2010-01-01", "2009-01-01", false},
    // A conversion error stops the reading: nothing to write back.
    {"2009122",
     "2009-ab-01",
     {"日期输入长度过短！", "'ab' is not a valid integer value."},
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

TEST(CountDaysTest, CountsEverythingBesideTheDays) {
  const DayCount count = CountDays("2100-02-01", "2100-03-01", {&China2100(), false});
  ASSERT_TRUE(count.Counted());
  EXPECT_EQ(count.Days(), 28);
  EXPECT_EQ(count.DaysBothEnds(), 29);
  EXPECT_EQ(count.Ymd(), (YearsMonthsDays{0, 1, 0}));
  EXPECT_EQ(count.Weeks(), 4);
  EXPECT_EQ(count.WeekDays(), 0);
  EXPECT_EQ(count.WeekendWorkdays(), 20);
  EXPECT_EQ(count.CalendarWorkdays().value, 16);  // five days off, a Saturday worked
  // Both ends: the Monday 1 March counts too.
  const DayCount both = CountDays("2100-02-01", "2100-03-01", {&China2100(), true});
  EXPECT_EQ(both.WeekendWorkdays(), 21);
  EXPECT_EQ(both.CalendarWorkdays().value, 17);
  EXPECT_EQ(both.Days(), 28);
  // ... and the years-months-days and the weeks reach the day after the end.
  EXPECT_EQ(both.Ymd(), (YearsMonthsDays{0, 1, 1}));
  EXPECT_EQ(both.Weeks(), 4);
  EXPECT_EQ(both.WeekDays(), 1);
  EXPECT_EQ(CountDays("2100-02-28", "2100-12-31", {&China2100(), true}).Ymd(),
            (YearsMonthsDays{0, 10, 4}));
}

struct DetailsCase {
  const char* start;
  const char* end;
  const char* details;
};

constexpr DetailsCase kDetailsTable[] = {
    {"2100-02-01", "2100-03-01",
     "含首尾共29天\n1个月，即4周\n工作日16天（不计截止日；按国务院节假日安排）"},
    // Under a week the result says it all: no line repeats it.
    {"2100-02-08", "2100-02-08", "含首尾共1天\n工作日0天（不计截止日；按国务院节假日安排）"},
    {"2100-02-10", "2100-02-15", "含首尾共6天\n工作日1天（不计截止日；按国务院节假日安排）"},
    {"2100-02-10", "2100-02-17",
     "含首尾共8天\n7天，即1周\n工作日3天（不计截止日；按国务院节假日安排）"},
    {"2100-01-31", "2100-02-01", "含首尾共2天\n工作日0天（不计截止日；按国务院节假日安排）"},
    {"2100-01-04", "2101-03-06",
     "含首尾共427天\n1年2个月2天，即60周6天\n"
     "工作日305天（不计截止日；仅除周末；2101年的节假日安排未知）"},
    {"2097-12-01", "2101-01-29",
     "含首尾共1155天\n3年1个月28天，即164周6天\n"
     "工作日825天（不计截止日；仅除周末；2097–2099年、2101年的节假日安排未知）"},
};

TEST(CountDetailsTest, SaysAllOfTheCountInThreeLines) {
  for (const DetailsCase& c : kDetailsTable) {
    EXPECT_EQ(CountDetails(CountDays(c.start, c.end, {&China2100(), false})), c.details) << c.start;
  }
}

}  // namespace
