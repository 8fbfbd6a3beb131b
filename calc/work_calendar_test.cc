#include "work_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "normalize_date.h"

namespace kelvaro {

namespace {

struct NameCase {
  const char* file_name;
  std::optional<CalendarFileName> parsed;
};

const NameCase kNameTable[] = {
    {"cn-2028.json", CalendarFileName{"cn", true}},
    {"cn.csv", CalendarFileName{"cn", false}},
    {"acme.csv", CalendarFileName{"acme", false}},
    {"2028.json", CalendarFileName{"cn", true}},
    {"acme_hk-1.csv", CalendarFileName{"acme_hk", false}},
    // Case does not count, in the name or the extension.
    {"Acme2.csv", CalendarFileName{"acme2", false}},
    {"CN-2028.JSON", CalendarFileName{"cn", true}},
    {"cn-2028.Csv", CalendarFileName{"cn", false}},
    // What is no calendar file: another extension, a name that is not one.
    {"cn-2028.json.bak", std::nullopt},
    {"cn-2028", std::nullopt},
    {"notes.txt", std::nullopt},
    {"-2028.json", std::nullopt},
    {".hidden.csv", std::nullopt},
    {"a+b.csv", std::nullopt},
    {"日历.csv", std::nullopt},
};

TEST(ParseCalendarFileNameTest, TakesTheNameUpToTheFirstHyphenOrDotAndTheExtension) {
  for (const NameCase& c : kNameTable)
    EXPECT_EQ(ParseCalendarFileName(c.file_name), c.parsed) << c.file_name;
}

// A file's years, each as "YEAR: DATE off|work ...", or its error.
std::string Read(std::string_view path, std::string_view bytes) {
  const CalendarFileResult read = ReadCalendarFile(path, bytes);
  if (read.problem) return read.problem->English();
  std::string text = read.file.calendar;
  for (const CalendarYear& year : read.file.years) {
    text += " | " + std::to_string(year.year) + ":";
    for (const ChangedDay& day : year.days) {
      text += " " + CanonicalDateText(DateOfDayNumber(day.day)) + (day.off ? " off" : " work");
    }
  }
  return text;
}

struct FileCase {
  const char* path;
  const char* bytes;
  const char* read;
};

const FileCase kFileTable[] = {
    // CSV: a header, a BOM and CRLF are all optional.
    {"acme.csv", "date,name,off\n2100-03-01,Founders,1\n", "acme | 2100: 2100-03-01 off"},
    {"d/acme.csv",
     "\xEF\xBB\xBF"
     "2100-03-06,Stock,0\r\n\r\n2100-03-01,Founders,1\r\n",
     "acme | 2100: 2100-03-01 off 2100-03-06 work"},
    {"acme.csv", "2100-03-01,a, name, with commas,1", "acme | 2100: 2100-03-01 off"},
    // Late December rows belong to the next year's New Year holiday when the
    // file has that year; else to their own.
    {"cn.csv", "2099-12-31,元旦,1\n2100-01-01,元旦,1\n",
     "cn | 2100: 2099-12-31 off 2100-01-01 off"},
    {"cn.csv", "2099-12-31,元旦,1\n", "cn | 2099: 2099-12-31 off"},
    {"cn.csv", "2099-12-24,x,1\n2100-01-01,元旦,1\n",
     "cn | 2099: 2099-12-24 off | 2100: 2100-01-01 off"},
    // JSON in holiday-cn's shape: every day belongs to the file's year.
    {"cn-2100.json",
     R"({"year": 2100, "papers": [], "days": [{"name": "元旦", "date": "2099-12-31", "isOffDay": true},
         {"name": "春节", "date": "2100-02-13", "isOffDay": false}]})",
     "cn | 2100: 2099-12-31 off 2100-02-13 work"},
    {"2101.json", R"({"year": 2101, "days": []})", "cn | 2101:"},
    // What cannot be read says where and why.
    {"acme.csv", "2100-03-01,x,1\n2100-3-1,x,1\n",
     "acme.csv:2: not a date as YYYY-MM-DD: 2100-3-1"},
    {"acme.csv", "2100-02-30,x,1\n", "acme.csv:1: not a date as YYYY-MM-DD: 2100-02-30"},
    {"acme.csv", "2100-02-03,x,yes\n",
     "acme.csv:1: off must be 1 (a day off) or 0 (a working day), not yes"},
    {"acme.csv", "2100-02-03\n", "acme.csv:1: not date,name,off"},
    {"acme.csv", "date,name,off\n", "acme.csv: no days in it"},
    {"acme.csv", "2100-02-03,x,1\n2100-02-03,y,0\n", "acme.csv: 2100-02-03 is given twice"},
    {"cn.json", "{\"year\": 2100,\n \"days\": [}", "cn.json:2: Invalid value."},
    {"cn.json", "[]", "cn.json: not holiday-cn's format: an object with year and days"},
    {"cn.json", R"({"year": 2100.5, "days": []})",
     "cn.json: \"year\" must be a year, -999 to 9999"},
    {"cn.json", R"({"year": true, "days": []})", "cn.json: \"year\" must be a year, -999 to 9999"},
    {"cn.json", R"({"year": 2100})", "cn.json: \"days\" must be a list"},
    {"cn.json", R"({"year": 2100, "days": [{"date": "2100-01-01", "isOffDay": 1}]})",
     "cn.json: day 1 of \"days\": \"isOffDay\" must be true or false"},
    {"cn.json", R"({"year": 2100, "days": [{"date": null, "isOffDay": true}]})",
     "cn.json: day 1 of \"days\": \"date\" must be a text"},
    // A JSON file's days belong to its year, or to its New Year holiday
    // from 25 December before; its year is one number, given once.
    {"cn-2028.json", R"({"year": 2028, "days": [{"date": "2026-10-08", "isOffDay": true}]})",
     "cn-2028.json: day 1 of \"days\": 2026-10-08 is not in 2028, the file's \"year\" (nor in "
     "its New Year holiday, from 25 December before)"},
    {"cn-2028.json", R"({"year": 2028, "days": [{"date": "2027-12-24", "isOffDay": true}]})",
     "cn-2028.json: day 1 of \"days\": 2027-12-24 is not in 2028, the file's \"year\" (nor in "
     "its New Year holiday, from 25 December before)"},
    {"cn-2028.json",
     R"({"year": 2028, "days": [{"date": "2027-12-25", "isOffDay": true},
                               {"date": "2029-01-01", "isOffDay": true}]})",
     "cn-2028.json: day 2 of \"days\": 2029-01-01 is not in 2028, the file's \"year\" (nor in "
     "its New Year holiday, from 25 December before)"},
    {"cn.json", R"({"year": 2028, "year": 2029, "days": []})", "cn.json: \"year\" is given twice"},
    {"cn.json", R"({"year": "2028", "days": []})",
     "cn.json: \"year\" must be a year, -999 to 9999"},
    {"cn.json", R"({"year": 2028, "days": [], "days": []})", "cn.json: \"days\" is given twice"},
    {"cn.json",
     R"({"year": 2028, "days": [{"date": "2028-02-03", "isOffDay": true},
                               {"date": "2027-12-31", "isOffDay": true},
                               {"date": "2028-02-03", "isOffDay": false}]})",
     "cn.json: 2028-02-03 is given twice"},
    // A day's member twice, whichever value a parser would keep.
    {"cn.json",
     R"({"year": 2028, "days": [{"date": "2028-02-03", "isOffDay": true, "isOffDay": false}]})",
     "cn.json: day 1 of \"days\": \"isOffDay\" is given twice"},
    {"cn.json",
     R"({"year": 2028, "days": [{"date": "2028-02-03", "date": "2028-02-04", "isOffDay": true}]})",
     "cn.json: day 1 of \"days\": \"date\" is given twice"},
    {"cn.json",
     R"({"year": 2028, "days": [{"name": 1, "name": "x", "date": "2028-02-03", "isOffDay": true}]})",
     "cn.json: day 1 of \"days\": \"name\" is given twice"},
    {"cn.json", R"({"days": []})", "cn.json: \"year\" must be a year, -999 to 9999"},
    {"cn.json", R"({"year": 2100, "days": [[]]})", "cn.json: day 1 of \"days\": not an object"},
    {"cn.json", R"({"year": 2100, "days": [{"date": "2100-01-01"}]})",
     "cn.json: day 1 of \"days\": \"isOffDay\" must be true or false"},
    // Members it does not know are passed over, however they nest.
    {"cn-2100.json",
     R"({"$id": {"a": [1, {"b": []}]}, "year": 2100,
         "days": [{"name": ["x"], "date": "2100-01-01", "isOffDay": true, "more": {"c": 1}}]})",
     "cn | 2100: 2100-01-01 off"},
    // CR alone ends a line too.
    {"acme.csv", "date,name,off\r2100-03-01,a,1\r2100-03-02,b,0\r",
     "acme | 2100: 2100-03-01 off 2100-03-02 work"},
    {"a+b.csv", "2100-03-01,x,1\n",
     "a+b.csv: not a calendar file's name, which is NAME.csv or NAME-ANYTHING.csv (lines of "
     "date,name,off), NAME.json or NAME-ANYTHING.json (holiday-cn's yearly JSON), YEAR.json "
     "(holiday-cn's, for cn); NAME is ASCII letters, digits and _, and case does not count"},
};

TEST(ReadCalendarFileTest, ReadsOurCsvAndHolidayCnJson) {
  for (const FileCase& c : kFileTable) EXPECT_EQ(Read(c.path, c.bytes), c.read) << c.bytes;
}

// Nesting of any depth is an error or passed over, never a crash: the
// reader keeps no stack of its own on the machine's.
// The window and the page say a file's problem in Chinese, with its line:
// a sample of each kind of finding, RapidJSON's among them.
TEST(ReadCalendarFileTest, ProblemsAreWordedInChineseForTheWindow) {
  const struct {
    const char* path;
    const char* bytes;
    const char* chinese;
  } cases[] = {
      {"acme.csv", "2100-01-01\n", "acme.csv第1行：应为 date,name,off 三项"},
      {"acme.csv", "date,name,off\n2100-02-30,x,1\n",
       "acme.csv第2行：日期应为 YYYY-MM-DD：2100-02-30"},
      {"acme.csv", "2100-01-01,x,2\n",
       "acme.csv第1行：off 应为 1（休息日）或 0（工作日），而不是 2"},
      {"acme.csv", "\n", "acme.csv：文件中没有日期"},
      {"acme.csv", "2100-01-01,x,1\n2100-01-01,y,1\n", "acme.csv：2100-01-01出现了两次"},
      {"cn-2100.json", "{\"year\": 2100,\n \"days\": [,]}",
       "cn-2100.json第2行：不是有效的 JSON 值"},
      {"cn-2100.json", "", "cn-2100.json第1行：文件是空的"},
      {"cn-2100.json", "{\"year\": \"2100\"}", "cn-2100.json：\"year\" 应为 -999 至 9999 的年份"},
      {"cn-2100.json", "{\"year\": 2100, \"days\": [{\"date\": 1}]}",
       "cn-2100.json：\"days\" 的第 1 项：\"date\" 应为文本"},
      {"cn-2100.json",
       "{\"year\": 2100, \"days\": [{\"date\": \"2101-01-01\", \"isOffDay\": true}]}",
       "cn-2100.json：\"days\" 的第 1 项：2101-01-01 不在文件的 "
       "\"year\"（2100年）之内，也不在其自前一年12月25日起的元旦假期之内"},
      {"acme.txt", "",
       "acme.txt：不是日历文件的名称（应为 NAME.csv、NAME-任意.csv、NAME.json、NAME-任意.json 或 "
       "YEAR.json）"},
  };
  for (const auto& c : cases) {
    const CalendarFileResult read = ReadCalendarFile(c.path, c.bytes);
    ASSERT_TRUE(read.problem) << c.bytes;
    EXPECT_EQ(read.problem->Chinese(), c.chinese) << c.bytes;
  }
}

TEST(ReadCalendarFileTest, DeepNestingIsRefusedOrPassedOver) {
  const std::string deep(1'000'000, '[');
  EXPECT_EQ(Read("cn-2028.json", deep),
            "cn-2028.json: not holiday-cn's format: an object with year and days");
  const std::string nested = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  EXPECT_EQ(Read("cn-2028.json", R"({"year": 2028, "papers": )" + nested + R"(, "days": []})"),
            "cn | 2028:");
  EXPECT_EQ(Read("cn-2028.json", R"({"year": 2028, "days": [)" + deep),
            "cn-2028.json: day 1 of \"days\": not an object");
}

// Thousands of years of rows, each late December row with the next year.
// (bench/calendar_read.py times reading such files.)
TEST(ReadCalendarFileTest, ManyYearsOfRowsEachGoToTheirYear) {
  std::string csv;
  for (std::int32_t year = 1000; year < 5000; ++year) {
    csv += std::to_string(year) + "-12-30,x,1\n" + std::to_string(year) + "-06-01,y,1\n";
  }
  const CalendarFileResult read = ReadCalendarFile("acme.csv", csv);
  ASSERT_FALSE(read.problem);
  // 1000 to 4999: 4999's late December has no next year in the file.
  ASSERT_EQ(read.file.years.size(), 4000U);
  EXPECT_EQ(read.file.years[1].days.front().day, DayNumber({1000, 12, 30}));
  EXPECT_EQ(read.file.years.back().days.back().day, DayNumber({4999, 12, 30}));
}

TEST(ReadCalendarFileTest, AFileLargerThanAnyCalendarIsRefused) {
  const std::string big(kMaxCalendarFileBytes + 1, '\n');
  EXPECT_EQ(ReadCalendarFile("acme.csv", big).problem->English(),
            "acme.csv: larger than 32 MiB, which no calendar file is");
}

// Each compiled-in calendar is its data file as ReadCalendarFile reads it
// (a derived one its base's days off), in the order data/calendars.txt
// lists them.
// Each built-in year is dated by its latest notice, and amended by each
// notice after the first (2020's extended Spring Festival).
TEST(BuiltInCalendarTest, EachYearKnowsItsNotices) {
  const struct {
    std::int32_t year;
    CivilDate notice;
    std::int32_t amendments;
  } years[] = {{2007, {2006, 12, 14}, 0},
               {2019, {2019, 3, 22}, 1},
               {2020, {2020, 1, 27}, 1},
               {2027, {2026, 11, 5}, 0}};
  for (const char* name : {"cn", "xshg"}) {
    WorkCalendar calendar = BuiltInCalendars()[name == std::string("cn") ? 0 : 1];
    DateBuiltInYears(calendar);
    for (const auto& y : years) {
      const auto year = std::find_if(calendar.years.begin(), calendar.years.end(),
                                     [&](const CalendarYear& c) { return c.year == y.year; });
      ASSERT_NE(year, calendar.years.end());
      EXPECT_EQ(year->revised, (DayNumber(y.notice) - DayNumber({1970, 1, 1})) * 86400)
          << name << " " << y.year;
      EXPECT_EQ(year->amendments, y.amendments) << name << " " << y.year;
    }
  }
}

TEST(BuiltInCalendarTest, EachIsItsDataFile) {
  std::ifstream list(KELVARO_CALENDAR_DATA "/calendars.txt");
  std::map<std::string, std::vector<CalendarYear>> read_years;
  std::size_t index = 0;
  const std::vector<WorkCalendar> all_built_in = BuiltInCalendars();
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    // NAME FILE or NAME from BASE [FILE], then notices=CSV and
    // statutory=LAW, or nothing.
    std::istringstream words(line);
    std::string name, file, base, own, law;
    words >> name >> file;
    if (file == "from") words >> base;
    for (std::string word; words >> word;) {
      if (word.starts_with("statutory=")) {
        law = word;
      } else if (!word.starts_with("notices=")) {
        own = word;
      }
    }
    SCOPED_TRACE(name);
    std::vector<CalendarYear> years;
    if (!base.empty()) {
      // Derived: the base's days off, none of its worked days.
      ASSERT_TRUE(read_years.contains(base));
      years = read_years[base];
      for (CalendarYear& year : years)
        std::erase_if(year.days, [](const ChangedDay& d) { return !d.off; });
      // Then its own days, each replacing the base's of that date.
      if (!own.empty()) {
        std::ifstream in(KELVARO_CALENDAR_DATA "/" + own, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        const CalendarFileResult read = ReadCalendarFile(name + ".csv", bytes);
        ASSERT_FALSE(read.problem);
        for (const CalendarYear& own_year : read.file.years) {
          const auto year = std::find_if(years.begin(), years.end(), [&](const CalendarYear& y) {
            return y.year == own_year.year;
          });
          ASSERT_NE(year, years.end()) << own_year.year;
          for (const ChangedDay& day : own_year.days) {
            std::erase_if(year->days, [&](const ChangedDay& d) { return d.day == day.day; });
            year->days.push_back(day);
          }
          std::sort(year->days.begin(), year->days.end(),
                    [](const ChangedDay& a, const ChangedDay& b) { return a.day < b.day; });
        }
      }
    } else {
      std::ifstream in(KELVARO_CALENDAR_DATA "/" + file, std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      const CalendarFileResult read = ReadCalendarFile(name + ".csv", bytes);
      ASSERT_FALSE(read.problem);
      years = read.file.years;
    }
    read_years[name] = years;
    ASSERT_LT(index, all_built_in.size());
    const WorkCalendar& built_in = all_built_in[index++];
    EXPECT_EQ(built_in.name, name);
    EXPECT_EQ(built_in.law, law == "statutory=cn" ? HolidayLaw::kChina : HolidayLaw::kNone) << law;
    EXPECT_EQ(BuiltInLaw(name + "+acme"), built_in.law);
    ASSERT_EQ(built_in.years.size(), years.size());
    for (std::size_t i = 0; i < built_in.years.size(); ++i) {
      EXPECT_EQ(built_in.years[i].year, years[i].year);
      EXPECT_EQ(built_in.years[i].days, years[i].days) << built_in.years[i].year;
      EXPECT_EQ(built_in.years[i].source, "");
      // Each year's own notice gives it a day off: make-up days that reach
      // into the year before belong to the next year.
      EXPECT_TRUE(std::any_of(built_in.years[i].days.begin(), built_in.years[i].days.end(),
                              [](const ChangedDay& d) { return d.off; }));
    }
  }
  EXPECT_EQ(index, all_built_in.size());
  EXPECT_EQ(all_built_in.front().name, "cn");
  EXPECT_EQ(BuiltInLaw("acme"), HolidayLaw::kNone);
}

}  // namespace

}  // namespace kelvaro
