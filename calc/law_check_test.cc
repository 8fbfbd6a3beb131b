#include "law_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "civil_date.h"
#include "work_calendar.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

// Every year of the built-in schedule is as the law has it, 2020's
// extended Spring Festival and its worked Monday among them.
TEST(LawCheckTest, TheBuiltInYearsGoAgainstNoLaw) {
  for (const WorkCalendar& calendar : BuiltInCalendars()) {
    SCOPED_TRACE(calendar.name);
    for (const CalendarYear& year : calendar.years) {
      const CalendarFile file{
          calendar.name + "-" + std::to_string(year.year) + ".csv", calendar.name, {year}};
      EXPECT_EQ(CheckAgainstLaw(file), std::vector<LawFinding>{}) << year.year;
    }
  }
}

// 2028 as its notice might give it, then with one fault each.
TEST(LawCheckTest, NamesEachDayTheLawFixesOtherwise) {
  using Rule = LawFinding::Rule;
  const std::vector<ChangedDay> sound = {
      {Day(2028, 1, 25), true, "春节"},  // 除夕
      {Day(2028, 1, 26), true, "春节"},           {Day(2028, 1, 27), true, "春节"},
      {Day(2028, 1, 28), true, "春节"},           {Day(2028, 1, 31), true, "春节"},
      {Day(2028, 2, 5), false, "春节"},           {Day(2028, 4, 4), true, "清明节"},
      {Day(2028, 5, 1), true, "劳动节"},          {Day(2028, 5, 2), true, "劳动节"},
      {Day(2028, 5, 29), true, "端午节"},         {Day(2028, 10, 2), true, "国庆节"},
      {Day(2028, 10, 3), true, "国庆节、中秋节"}, {Day(2028, 10, 4), true, "国庆节"},
  };
  const struct {
    const char* fault;
    // The day that replaces the sound file's of its date, or joins it.
    std::int64_t day;
    bool off;
    const char* name;
    std::vector<LawFinding> findings;
    const char* english;
  } cases[] = {
      {"none", Day(2028, 10, 2), true, "国庆节", {}, ""},
      {"a statutory day worked",
       Day(2028, 10, 2),
       false,
       "国庆节",
       {{"cn-2028.csv", Day(2028, 10, 2), Rule::kStatutoryNotOff, "国庆节"}},
       "cn-2028.csv: 2028-10-02 is a statutory holiday (国庆节) and not a day off"},
      {"a weekday worked after a working day",
       Day(2028, 8, 2),
       false,
       "",
       {{"cn-2028.csv", Day(2028, 8, 2), Rule::kWorkedWeekday, ""}},
       "cn-2028.csv: 2028-08-02 is worked on a weekday that ends no days off"},
      {"a day off named for a holiday far from it",
       Day(2028, 8, 14),
       true,
       "端午节",
       {{"cn-2028.csv", Day(2028, 8, 14), Rule::kNamedFarFromLaw, "端午节"}},
       "cn-2028.csv: 2028-08-14 is named 端午节, more than a week from the law's 端午节"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    CalendarYear year{2028, sound, ""};
    std::erase_if(year.days, [&](const ChangedDay& d) { return d.day == c.day; });
    year.days.push_back({c.day, c.off, c.name});
    std::sort(year.days.begin(), year.days.end(),
              [](const ChangedDay& a, const ChangedDay& b) { return a.day < b.day; });
    const std::vector<LawFinding> findings = CheckAgainstLaw({"cn-2028.csv", "cn", {year}});
    EXPECT_EQ(findings, c.findings);
    if (!findings.empty()) {
      EXPECT_EQ(findings[0].English(), c.english);
    }
    // A calendar that keeps no law is not checked.
    EXPECT_TRUE(CheckAgainstLaw({"acme.csv", "acme", {year}}).empty());
  }
  EXPECT_EQ(
      (LawFinding{"cn-2028.csv", Day(2028, 10, 2), Rule::kStatutoryNotOff, "国庆节"}.Chinese()),
      "cn-2028.csv：2028-10-02是法定节假日（国庆节），却不放假");
  // A year the law is not known for, and a stray row that makes a year of
  // its own: each statutory weekday of it is named.
  EXPECT_TRUE(
      CheckAgainstLaw({"cn-2101.csv", "cn", {{2101, {{Day(2101, 10, 3), false}}, ""}}}).empty());
  const std::vector<LawFinding> stray =
      CheckAgainstLaw({"cn-2029.csv", "cn", {{2026, {{Day(2026, 6, 15), true, "x"}}, ""}}});
  EXPECT_EQ(stray.size(), 10U);  // 2026's 13 but 04-05, 05-02 and 10-03, at a weekend
}

}  // namespace

}  // namespace kelvaro
