#include "calendar_set.h"

#include <gtest/gtest.h>

#include "civil_date.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

CalendarFile File(std::string path, std::string calendar, std::vector<CalendarYear> years) {
  for (CalendarYear& year : years) year.source = path;
  return {std::move(path), std::move(calendar), std::move(years)};
}

TEST(CalendarSetTest, FilesReplaceWholeYearsOrMakeCalendars) {
  CalendarSet set;
  const std::int32_t built_in_last = set.Find("cn")->years.back().year;
  const std::int32_t built_in_first = set.Find("cn")->years.front().year;
  // A new year after the built-in ones, and a built-in year undone: no
  // changes at all.
  EXPECT_EQ(set.Add({File("cn-2100.json", "cn", {{2100, {{Day(2100, 1, 1), true}}, ""}}),
                     File("cn-first.csv", "cn", {{built_in_first, {}, ""}}),
                     File("acme.csv", "acme", {{2100, {{Day(2100, 3, 1), true}}, ""}})}),
            std::vector<FileProblem>{});
  const WorkCalendar cn = *set.Find("cn");
  EXPECT_EQ(cn.years.front().year, built_in_first);
  EXPECT_EQ(cn.years.front().days, std::vector<ChangedDay>{});
  EXPECT_EQ(cn.years.front().source, "cn-first.csv");
  EXPECT_EQ(cn.years.back().year, 2100);
  EXPECT_EQ(cn.years[cn.years.size() - 2].year, built_in_last);
  // Calendars by name: acme first.
  EXPECT_EQ(set.All().front().name, "acme");
  EXPECT_EQ(set.All().size(), BuiltInCalendars().size() + 1);
  EXPECT_FALSE(set.Find("no-such-calendar"));
  EXPECT_FALSE(set.Find("cn+no-such-calendar"));
  EXPECT_EQ(StackedNames("cn+ACME"), (std::vector<std::string>{"cn", "acme"}));
  EXPECT_EQ(set.Find("CN+Acme")->name, "cn+acme");
  EXPECT_FALSE(set.Find(""));
  // A set of the calendars a run counts by holds them alone, each whole.
  const std::vector<std::string> only = {"xshg", "acme"};
  const CalendarSet some(&only);
  ASSERT_EQ(some.All().size(), 1U);
  const WorkCalendar xshg = *some.Find("xshg");
  const WorkCalendar all_xshg = *CalendarSet().Find("xshg");
  ASSERT_EQ(xshg.years.size(), all_xshg.years.size());
  for (std::size_t i = 0; i < xshg.years.size(); ++i) {
    EXPECT_EQ(xshg.years[i].days, all_xshg.years[i].days);
  }
  EXPECT_FALSE(some.Find("cn"));
}

// A stack names what is wrong with it, and a stack of any length is refused
// after reading kMaxStacked + 1 of its parts.
TEST(CalendarSetTest, AStackIsRefusedWithItsReason) {
  const CalendarSet set;
  std::string sixteen = "cn";
  for (const char* name :
       {"xshg", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}) {
    sixteen += std::string("+") + name;
  }
  std::string ten_thousand = "cn";
  for (int i = 0; i < 10'000; ++i) ten_thousand += "+cn";
  const struct {
    std::string names;
    const char* problem;
  } cases[] = {
      {"cn", ""},
      {"CN+xshg", ""},
      {"acme", "no calendar acme"},
      {"cn+Acme", "no calendar acme"},
      {"cn+", "no calendar cn+"},
      {"", "no calendar "},
      {"cn+xshg+CN", "calendar cn is stacked twice"},
      {sixteen, "no calendar a"},  // sixteen is not too many
      {sixteen + "+o", "more than 16 calendars stacked"},
      {ten_thousand, "more than 16 calendars stacked"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(set.StackProblem(c.names), c.problem) << c.names.substr(0, 40);
    EXPECT_EQ(set.Find(c.names).has_value(), c.problem[0] == '\0') << c.names.substr(0, 40);
  }
  EXPECT_EQ(StackedNames(ten_thousand).size(), kMaxStacked + 1);
}

TEST(CalendarSetTest, FilesThatDifferOnAYearAreBothLeftOut) {
  CalendarSet set;
  const CalendarYear a = {2100, {{Day(2100, 1, 1), true}}, ""};
  const CalendarYear b = {2100, {{Day(2100, 1, 2), true}}, ""};
  const CalendarYear c = {2101, {{Day(2101, 1, 1), true}}, ""};
  const std::vector<FileProblem> problems =
      set.Add({File("x/cn-2100.json", "cn", {a}), File("y/2100.json", "cn", {b, c}),
               File("acme.csv", "acme", {b}), File("z/cn.csv", "cn", {a})});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].English(),
            "cn 2100 is given differently by x/cn-2100.json, y/2100.json and z/cn.csv");
  EXPECT_EQ(problems[0].Chinese(),
            "x/cn-2100.json、y/2100.json、z/cn.csv给出的 cn 2100年安排不一致");
  // z/cn.csv agrees with x/cn-2100.json, but not with y: all three are out,
  // and 2101, which only y gives, with it.
  const WorkCalendar cn = *set.Find("cn");
  EXPECT_LT(cn.years.back().year, 2100);
  EXPECT_TRUE(set.Find("acme"));
}

// A thousand files that each give a year their own way: one line for the
// year, naming a few of them, and none of them used.
TEST(CalendarSetTest, ManyFilesThatDifferMakeOneLineAYear) {
  CalendarSet set;
  std::vector<CalendarFile> files;
  for (int i = 0; i < 1000; ++i) {
    files.push_back(File("cn-2100-" + std::to_string(i) + ".json", "cn",
                         {{2100, {{Day(2100, 1, 1) + i, true}}, ""}}));
  }
  files.push_back(File("cn-2101.json", "cn", {{2101, {{Day(2101, 1, 1), true}}, ""}}));
  const std::vector<FileProblem> problems = set.Add(std::move(files));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].English(),
            "cn 2100 is given differently by cn-2100-0.json, cn-2100-1.json, cn-2100-2.json and "
            "997 more");
  EXPECT_EQ(problems[0].Chinese(),
            "cn-2100-0.json、cn-2100-1.json、cn-2100-2.json等1000个文件给出的 cn 2100年安排不一致");
  EXPECT_EQ(set.Find("cn")->years.back().year, 2101);
  EXPECT_NE(set.Find("cn")->years[set.Find("cn")->years.size() - 2].year, 2100);
}

TEST(CalendarSetTest, StacksCalendarsOverTheFirstOnesYears) {
  CalendarSet set;
  set.Add({File("acme.csv", "acme", {{2100, {{Day(2100, 3, 1), true}}, ""}}),
           File("night.csv", "night", {{2100, {{Day(2100, 3, 1), false}}, ""}})});
  const WorkCalendar stacked = *set.Find("cn+acme+night");
  EXPECT_EQ(stacked.name, "cn+acme+night");
  EXPECT_EQ(stacked.years.size(), set.Find("cn")->years.size());
  ASSERT_EQ(stacked.on_top.size(), 2u);
  EXPECT_EQ(stacked.on_top[0].days, (std::vector<ChangedDay>{{Day(2100, 3, 1), true}}));
  EXPECT_EQ(stacked.on_top[1].days, (std::vector<ChangedDay>{{Day(2100, 3, 1), false}}));
}

}  // namespace

}  // namespace kelvaro
