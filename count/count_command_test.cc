#include "count_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "answers.h"
#include "messages.h"
#include "notices.h"

namespace kelvaro {

namespace {

// Today, and the test folder of calendars (calc/testdata): China's 2100 in
// holiday-cn's JSON, and a company's calendar, acme.
const CountContext kContext = {{2026, 12, 15}, KELVARO_TESTDATA "/calendars"};
const std::string kFolder = KELVARO_TESTDATA "/calendars";

// The notices, as notices.h words them.
const std::string kEmptyField(kEmptyFieldNotice);
const std::string kTooShort(kTooShortNotice);
const std::string kTooLong(kTooLongNotice);
const std::string kBadFormat(kBadFormatNotice);
const std::string kEndBeforeStart(kEndBeforeStartNotice);
const std::string kNoSuchMonth(kNoSuchMonthNotice);
// kelvaro-count's own messages.
const std::string kNotAPair(kNotAPairMessage);
const std::string kResultOutOfRange(kResultOutOfRangeMessage);

struct RunCase {
  std::vector<std::string> args;
  std::string in;
  std::string out;
  std::string err;
  int status;
};

const RunCase kRunTable[] = {
    // The count, as the window counts; "today" for either date.
    {{"20091224", "2010-01-01"}, "", "8\n", "", kExitOk},
    {{"--both-ends", "20091224", "2010-01-01"}, "", "9\n", "", kExitOk},
    {{"-b", "today", "2026-12-20"}, "", "6\n", "", kExitOk},
    {{"--ymd", "2020-02-29", "2021-02-28"}, "", "0 11 30\n", "", kExitOk},
    // -b counts the end in every answer: the day after the end is reached.
    {{"--ymd", "--both-ends", "2009-12-24", "2010-01-01"}, "", "0 0 9\n", "", kExitOk},
    {{"--weeks", "-b", "2009-12-24", "2009-12-30"}, "", "1 0\n", "", kExitOk},
    {{"--weeks", "20091224", "20100101"}, "", "1 1\n", "", kExitOk},
    {{"--workdays", "2100-02-01", "2100-03-01"}, "", "20\n", "", kExitOk},
    // Working days by a calendar: China's 2100 from the folder, in JSON; a
    // company's days on top; another weekend.
    {{"--workdays=cn", "2100-02-01", "2100-03-01"}, "", "16\n", "", kExitOk},
    {{"--workdays=cn", "-b", "2100-02-01", "2100-03-01"}, "", "17\n", "", kExitOk},
    {{"--workdays=cn+acme", "2100-02-01", "2100-03-08"}, "", "21\n", "", kExitOk},
    {{"--workdays=acme", "2100-01-01", "2100-01-02"}, "", "1\n", "", kExitOk},
    {{"--weekend=fri,sat", "--workdays", "2100-02-05", "2100-02-08"}, "", "1\n", "", kExitOk},
    {{"--workdays", "2100-02-05", "2100-02-08"}, "", "1\n", "", kExitOk},
    {{"--weekend=fri,sat", "--workdays", "2100-02-05", "2100-02-07"}, "", "0\n", "", kExitOk},
    {{"--weekend=sun", "--workdays=cn", "2100-02-01", "2100-03-01"}, "", "19\n", "", kExitOk},
    // A year no calendar covers: nothing on standard output, the count by the
    // weekend and where the year's file would go on standard error.
    {{"--workdays=cn", "2100-12-01", "2101-01-29"},
     "",
     "",
     "kelvaro-count: calendar cn has no schedule for 2101\n"
     "kelvaro-count: by the weekend (sat,sun) alone: 43\n"
     "kelvaro-count: a file for each such year goes in " KELVARO_TESTDATA "/calendars, as "
     "cn-2101.json (holiday-cn's format) or cn-2101.csv\n",
     kExitBadInput},
    // The window's notices and report, on standard error.
    {{"2009122", "201001011"},
     "",
     "",
     "kelvaro-count: " + kTooShort + "\nkelvaro-count: " + kBadFormat + "\n",
     kExitBadInput},
    {{"2010-01-01", "2009-01-01"},
     "",
     "",
     "kelvaro-count: " + kEndBeforeStart + "\n",
     kExitBadInput},
    {{"2009-ab-01", "2009-12-24"},
     "",
     "",
     "kelvaro-count: 'ab' is not a valid integer value.\n",
     kExitBadInput},
    {{"", "2009-12-24"}, "", "", "kelvaro-count: " + kEmptyField + "\n", kExitBadInput},
    // JSON: everything for a pair, or its error.
    {{"--json", "20091224", "2010-01-01"},
     "",
     "{\"start\": \"2009-12-24\", \"end\": \"2010-01-01\", \"days\": 8, \"both_ends\": 9, "
     "\"ymd\": [0, 0, 8], \"weeks\": [1, 1], \"workdays\": 6, \"workdays_cn\": 6, "
     "\"weekend\": \"sat,sun\", \"calendar\": null}\n",
     "",
     kExitOk},
    {{"--json", "2100-12-24", "2101-01-05"},
     "",
     "{\"start\": \"2100-12-24\", \"end\": \"2101-01-05\", \"days\": 12, \"both_ends\": 13, "
     "\"ymd\": [0, 0, 12], \"weeks\": [1, 5], \"workdays\": 8, \"workdays_cn\": null, "
     "\"cn_unknown_years\": [[2101, 2101]], \"weekend\": \"sat,sun\", \"calendar\": null}\n",
     "",
     kExitOk},
    {{"-j", "2009-ab-01", "x\"y"},
     "",
     "{\"start\": \"2009-ab-01\", \"end\": \"x\\\"y\", \"error\": \"'ab' is not a valid integer "
     "value.\"}\n",
     "",
     kExitBadInput},
    {{"--json", "--workdays=acme", "--weekend=sun", "2099-12-31", "2100-01-02"},
     "",
     "{\"start\": \"2099-12-31\", \"end\": \"2100-01-02\", \"days\": 2, \"both_ends\": 3, "
     "\"ymd\": [0, 0, 2], \"weeks\": [0, 2], \"workdays\": 2, \"workdays_cn\": null, "
     "\"cn_unknown_years\": [[2099, 2099]], \"weekend\": \"sun\", \"calendar\": \"acme\", "
     "\"workdays_calendar\": null, \"calendar_unknown_years\": [[2099, 2099]], "
     "\"statutory_days\": 0, \"rest_days\": null}\n",
     "",
     kExitOk},
    // China's statutory and rest days: 2027's 13 statutory days; its Spring
    // Festival's 除夕 and 初一-初三 statutory, 初四-初八 rest, by cn or its
    // exchanges; unknown outside the law's years and the schedule's.
    {{"--statutory", "2027-01-01", "2028-01-01"}, "", "13\n", "", kExitOk},
    {{"--statutory=xshg", "-b", "2027-02-05", "2027-02-14"}, "", "4\n", "", kExitOk},
    // The exchanges' trading days of 2024, 除夕 (02-09) closed by their own notice.
    {{"--workdays=xshg", "2024-01-01", "2025-01-01"}, "", "242\n", "", kExitOk},
    {{"--workdays=cn", "2024-01-01", "2025-01-01"}, "", "251\n", "", kExitOk},
    {{"--rest", "2027-02-05", "2027-02-15"}, "", "5\n", "", kExitOk},
    {{"--statutory=acme", "2100-01-01", "2100-12-31"}, "", "0\n", "", kExitOk},
    {{"--statutory", "1949-12-01", "1950-01-02"},
     "",
     "",
     "kelvaro-count: statutory days are known from 1950 to 2100\n",
     kExitBadInput},
    // Rest days there too, though cn also lacks the years: no file for them
    // could give the count.
    {{"--rest", "1949-12-01", "1950-01-02"},
     "",
     "",
     "kelvaro-count: statutory days are known from 1950 to 2100\n",
     kExitBadInput},
    // 2099: a year no schedule will cover soon (the test folder gives 2100),
    // so that a year added to the data changes no case.
    {{"--rest", "2099-01-03", "2099-01-10"},
     "",
     "",
     "kelvaro-count: calendar cn has no schedule for 2099\n"
     "kelvaro-count: by the weekend (sat,sun) alone: 2\n"
     "kelvaro-count: a file for each such year goes in " KELVARO_TESTDATA "/calendars, as "
     "cn-2099.json (holiday-cn's format) or cn-2099.csv\n",
     kExitBadInput},
    {{"--json", "--statutory", "2027-02-05", "2027-02-15"},
     "",
     "{\"start\": \"2027-02-05\", \"end\": \"2027-02-15\", \"days\": 10, \"both_ends\": 11, "
     "\"ymd\": [0, 0, 10], \"weeks\": [1, 3], \"workdays\": 6, \"workdays_cn\": 1, "
     "\"weekend\": \"sat,sun\", \"calendar\": \"cn\", \"workdays_calendar\": 1, "
     "\"statutory_days\": 4, \"rest_days\": 5}\n",
     "",
     kExitOk},
    // Days described: a statutory 除夕, a rest day of the festival, a make-up
    // Sunday (a rest day at the exchanges), a term, a year the schedule lacks,
    // a day outside the lunar data, a date it cannot read.
    {{"--day", "2027-02-05", "2027-02-09", "2027-02-14", "2027-02-04"},
     "",
     "2027-02-05 星期五 法定节假日 春节 农历丙午年腊月廿九\n"
     "2027-02-09 星期二 休息日 春节 农历丁未年正月初四\n"
     "2027-02-14 星期日 工作日 春节补班 农历丁未年正月初九\n"
     "2027-02-04 星期四 工作日 农历丙午年腊月廿八 立春\n",
     "",
     kExitOk},
    {{"--day=xshg", "20270214", "2099-10-05", "1900-01-01", "2027-13-01"},
     "",
     "2027-02-14 星期日 休息日 农历丁未年正月初九\n"
     "2099-10-05 星期一 未知 农历己未年八月廿一\n"
     "1900-01-01 星期一 未知\n"
     "error: " +
         kNoSuchMonth + "\n",
     "",
     kExitBadInput},
    {{"--day", "--json"},
     "2099-10-01\n\n",
     "{\"date\": \"2099-10-01\", \"weekday\": 4, \"kind\": \"statutory\", \"holiday\": "
     "\"国庆节\", \"makeup\": false, \"lunar\": {\"year\": 2099, \"month\": 8, \"leap\": "
     "false, \"day\": 17, \"text\": \"己未年八月十七\"}, \"solar_term\": null, \"calendar\": "
     "\"cn\"}\n\n",
     "",
     kExitOk},
    {{"--day", "-y", "2027-02-05"},
     "",
     "",
     "kelvaro-count: --day takes only --json, --weekend and --calendar\nTry 'kelvaro-count "
     "--help'.\n",
     kExitUsage},
    // Deadlines.
    {{"--add", "5", "2026-09-25"}, "", "2026-09-30\n", "", kExitOk},
    {{"--add=5", "2026-09-25"}, "", "2026-09-30\n", "", kExitOk},
    {{"-a-5", "2026-09-25"}, "", "2026-09-20\n", "", kExitOk},
    {{"--workdays=cn", "--add", "5", "2100-02-05"}, "", "2100-02-18\n", "", kExitOk},
    {{"--workdays=cn", "--add", "-5", "2100-02-18"}, "", "2100-02-05\n", "", kExitOk},
    {{"--weekend=fri,sat", "-w", "--add", "1", "2100-02-04"}, "", "2100-02-07\n", "", kExitOk},
    {{"-w", "-a", "1", "2026-12-18"}, "", "2026-12-21\n", "", kExitOk},
    {{"--add", "0", "20091224"}, "", "2009-12-24\n", "", kExitOk},
    // A negative year is written as it is read: a minus and three digits.
    {{"--add", "-1", "--", "0000-01-01"}, "", "-001-12-31\n", "", kExitOk},
    {{"--add", "1", "--", "-001-12-31"}, "", "0000-01-01\n", "", kExitOk},
    {{"--workdays=cn", "--add", "15", "2100-12-20"},
     "",
     "",
     "kelvaro-count: calendar cn has no schedule for 2101\n"
     "kelvaro-count: by the weekend (sat,sun) alone: 2101-01-10\n"
     "kelvaro-count: a file for each such year goes in " KELVARO_TESTDATA "/calendars, as "
     "cn-2101.json (holiday-cn's format) or cn-2101.csv\n",
     kExitBadInput},
    {{"--add", "1", "9999-12-31"},
     "",
     "",
     "kelvaro-count: " + kResultOutOfRange + "\n",
     kExitBadInput},
    // Legal periods: counted by cn, their last day off moved to a working day.
    {{"--deadline=15", "2027-01-28"}, "", "2027-02-14\n", "", kExitOk},
    {{"--deadline", "1m", "2027-09-01"}, "", "2027-10-08\n", "", kExitOk},
    {{"--dead=1y", "2026-02-28"}, "", "2027-03-01\n", "", kExitOk},
    {{"--deadline=1m", "2100-12-01"},
     "",
     "",
     "kelvaro-count: calendar cn has no schedule for 2101\n"
     "kelvaro-count: by the weekend (sat,sun) alone: 2101-01-03\n"
     "kelvaro-count: a file for each such year goes in " KELVARO_TESTDATA "/calendars, as "
     "cn-2101.json (holiday-cn's format) or cn-2101.csv\n",
     kExitBadInput},
    {{"--deadline=1y", "9999-01-01"},
     "",
     "",
     "kelvaro-count: " + kResultOutOfRange + "\n",
     kExitBadInput},
    {{"--deadline=0", "2027-01-01"},
     "",
     "",
     "kelvaro-count: PERIOD is a whole number of days (15 or 15d), months (2m) or years (1y), "
     "at least 1, not 0\n",
     kExitUsage},
    {{"--deadline=1", "--weekend=fri,sat", "2027-01-01"},
     "",
     "",
     "kelvaro-count: --deadline takes only --calendar: a legal period counts by cn\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--deadline=1", "--workdays=xshg", "2027-01-01"},
     "",
     "",
     "kelvaro-count: --deadline takes only --calendar: a legal period counts by cn\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--deadline=1"},
     "",
     "",
     "kelvaro-count: --deadline takes PERIOD and one DATE\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    // Batch: a pair a line, a line an answer, errors in their place.
    {{},
     "\xEF\xBB\xBF"
     "20091224,2010-01-01\r\n2009122\t2010-01-01\n2009-12-24  2010-01-01\n",
     "8\nerror: " + kTooShort + "\n8\n",
     "",
     kExitBadInput},
    {{"-", "--weeks"}, "20091224,20100101\n", "1 1\n", "", kExitOk},
    // A blank line answers blank, and spaces and tabs around the dates do not
    // count; a BOM counts only at the very start.
    {{},
     "\n 2009-12-24 ,  2010-01-01\t\n  \t\n2009-12-24 \t 2010-01-01\n20091224, 20100101\r\n",
     "\n8\n\n8\n8\n",
     "",
     kExitOk},
    {{},
     "\xEF\xBB\xBF"
     "2009-12-24,2010-01-01\n\xEF\xBB\xBF"
     "2009-12-24,2010-01-01\n",
     "8\nerror: " + kTooLong + "\n",
     "",
     kExitBadInput},
    {{}, "2009-12-24\n", "error: " + kNotAPair + "\n", "", kExitBadInput},
    // What an answer echoes of the input cannot reach the terminal as a
    // control: the bytes are written escaped.
    {{},
     "20\x1B"
     "9-12-24,2010-01-01\n",
     "error: '20\\x1B9' is not a valid integer value.\n",
     "",
     kExitBadInput},
    {{"20\x1B"
      "9-12-24",
      "2010-01-01"},
     "",
     "",
     "kelvaro-count: '20\\x1B9' is not a valid integer value.\n",
     kExitBadInput},
    // A line longer than any pair can be: one answer, and the next line
    // answered.
    {{},
     std::string(5000, '7') + "  " + std::string(5000, ' ') + "\n2009-12-24,2010-01-01\n",
     "error: " + kTooLong + "\n8\n",
     "",
     kExitBadInput},
    {{"-j"},
     std::string(5000, '7') + "\n",
     "{\"line\": \"" + std::string(64, '7') + "…\", \"error\": \"" + kTooLong + "\"}\n",
     "",
     kExitBadInput},
    {{"--json"},
     "\xFF,2010-01-01\n",
     "{\"start\": \"\xEF\xBF\xBD\", \"end\": \"2010-01-01\", \"error\": \"" + kTooShort + "\"}\n",
     "",
     kExitBadInput},
    // Options as GNU tools take them: bundled, abbreviated, -h and -V,
    // and -- before a date with a negative year.
    {{"-bw", "2100-02-05", "2100-02-08"}, "", "2\n", "", kExitOk},
    {{"--both", "20091224", "2010-01-01"}, "", "9\n", "", kExitOk},
    {{"--", "-001-01-01", "0001-01-01"}, "", "730\n", "", kExitOk},
    {{"-j", "-b", "2009-12-24", "2010-01-01"},
     "",
     "{\"start\": \"2009-12-24\", \"end\": \"2010-01-01\", \"days\": 9, \"both_ends\": 9, "
     "\"end_counted\": true, \"ymd\": [0, 0, 9], \"weeks\": [1, 2], \"workdays\": 7, "
     "\"workdays_cn\": 6, \"weekend\": \"sat,sun\", \"calendar\": null}\n",
     "",
     kExitOk},
    // A week with no weekend day is none; an empty weekend says so.
    {{"--weekend=none", "--workdays", "2100-02-05", "2100-02-08"}, "", "3\n", "", kExitOk},
    {{"--weekend=", "-w", "2100-02-05", "2100-02-08"},
     "",
     "",
     "kelvaro-count: --weekend= needs its days: a comma list of mon, tue, wed, thu, fri, sat, "
     "sun, or none for a week with no weekend\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    // Usage errors.
    {{"-001-01-01", "0001-01-01"},
     "",
     "",
     "kelvaro-count: unknown option -0 (a date with a negative year goes after --)\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--w", "20091224", "20100101"},
     "",
     "",
     "kelvaro-count: unknown or ambiguous option --w\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--workdays", "cn", "2100-02-01", "2100-03-01"},
     "",
     "",
     "kelvaro-count: --workdays takes its calendar after '=': write --workdays=cn\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--add"},
     "",
     "",
     "kelvaro-count: option --add needs a value\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"-b", "--add", "5", "2026-09-25"},
     "",
     "",
     "kelvaro-count: --add takes no --both-ends\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--ymd", "--weeks", "20091224", "20100101"},
     "",
     "",
     "kelvaro-count: --ymd, --weeks, --workdays, --statutory, --rest and --json are each a run of "
     "their own\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--workdays=no-such-calendar", "2100-02-01", "2100-03-01"},
     "",
     "",
     "kelvaro-count: no calendar no-such-calendar; see --list-calendars\nTry 'kelvaro-count "
     "--help'.\n",
     kExitUsage},
    {{"--weekend=sat,sun,mon,tue,wed,thu,fri", "-w", "2100-02-01", "2100-03-01"},
     "",
     "",
     "kelvaro-count: --weekend takes a comma list of mon, tue, wed, thu, fri, sat, sun, not all "
     "seven, or none: sat,sun,mon,tue,wed,thu,fri\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--workdays=cn", "--calendar", "no-such.csv", "2100-02-01", "2100-03-01"},
     "",
     "",
     "kelvaro-count: no-such.csv: cannot be read\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--frobnicate"},
     "",
     "",
     "kelvaro-count: unknown or ambiguous option --frobnicate\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"20091224"},
     "",
     "",
     "kelvaro-count: two dates, or none (or -) to read pairs from standard input\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--add", "5", "--json", "20091224"},
     "",
     "",
     "kelvaro-count: --add takes no --json, --ymd or --weeks\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
};

TEST(RunCountTest, AnswersAsTheTableSays) {
  for (const RunCase& c : kRunTable) {
    std::istringstream in(c.in);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCount(c.args, in, out, err, kContext);
    std::string what;
    for (const std::string& arg : c.args) what += arg + " ";
    EXPECT_EQ(out.str(), c.out) << what;
    EXPECT_EQ(err.str(), c.err) << what;
    EXPECT_EQ(status, c.status) << what;
  }
}

std::string Batch(const std::vector<std::string>& args, const std::string& lines) {
  std::istringstream in(lines);
  std::ostringstream out;
  std::ostringstream err;
  RunCount(args, in, out, err, kContext);
  return out.str();
}

// What a run with a calendar folder of its own gave.
struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran RunWithFolder(const std::vector<std::string>& args, const std::string& folder) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunCount(args, in, out, err, {{2026, 12, 15}, folder});
  return {status, out.str(), err.str()};
}

// Canonical dates are read in place, the rest by the window's rules: both
// ways must answer alike, for real days, impossible ones and pairs out of
// order, in every kind of answer.
TEST(RunCountTest, CanonicalDatesAnswerAsTheWindowsRulesDo) {
  std::vector<std::string> dates = {"0000-01-01", "0000-02-29", "2000-02-29", "1900-02-29",
                                    "2009-02-29", "2009-13-01", "2009-00-10", "2009-12-00",
                                    "2009-12-32", "9999-12-31", "3200-02-29", "2100-02-13"};
  for (int day = 0; day < 400; day += 37) {
    const CivilDate date = DateOfDayNumber(DayNumber({2100, 1, 1}) + day);
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    dates.emplace_back(text);
  }
  std::string canonical;
  std::string compact;
  const auto without_hyphens = [](std::string text) {
    std::erase(text, '-');
    return text;
  };
  for (const std::string& a : dates) {
    for (const std::string& b : dates) {
      canonical += a + "," + b + "\n";
      compact += without_hyphens(a) + "," + without_hyphens(b) + "\n";
    }
  }
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"-b"}, {"--ymd"}, {"--weeks"}, {"-w"}, {"--workdays=cn"}}) {
    EXPECT_EQ(Batch(args, canonical), Batch(args, compact)) << (args.empty() ? "" : args[0]);
  }
}

// Answers gather in blocks on their way out: answers that together pass a
// block come out whole and in order.
TEST(RunCountTest, AnswersLongerThanABlockComeOutWhole) {
  std::string in;
  for (int i = 0; i < 40; ++i)
    in += std::string(4000, static_cast<char>('a' + i % 26)) + ",2010-01-01\n";
  in += "2009-12-24,2010-01-02\n";
  std::istringstream lines(in);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({"--json"}, lines, out, err, kContext), kExitBadInput);
  std::vector<std::string> answers;
  std::istringstream read(out.str());
  for (std::string line; std::getline(read, line);) answers.push_back(line);
  ASSERT_EQ(answers.size(), 41U);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(answers[static_cast<std::size_t>(i)],
              "{\"start\": \"" + std::string(4000, static_cast<char>('a' + i % 26)) +
                  "\", \"end\": \"2010-01-01\", \"error\": \"" + kTooLong + "\"}");
  }
  EXPECT_NE(answers[40].find("\"days\": 9,"), std::string::npos) << answers[40];
}

// A stream that fails as a full disk or a broken device does, with errno
// set as the system sets it.
class FailingBuffer : public std::streambuf {
 protected:
  int overflow(int) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
  int underflow() override {
    errno = EIO;
    throw std::ios_base::failure("read");
  }
};

// A failed write or read is said, and the status says it, as coreutils do:
// nothing passes for success on a full disk.
TEST(RunCountTest, FailedWritesAndReadsAreReported) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"20091224", "2010-01-01"}, {"--help"}, {"--version"}, {"--json"}, {}}) {
    std::istringstream in("2009-12-24,2010-01-01\n");
    FailingBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunCount(args, in, out, err, kContext), kExitBadInput);
    EXPECT_EQ(err.str(), "kelvaro-count: write error: No space left on device\n");
  }
  FailingBuffer broken;
  std::istream in(&broken);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({}, in, out, err, kContext), kExitBadInput);
  EXPECT_EQ(err.str(), "kelvaro-count: read error: Input/output error\n");
}

// Calendar files named on the command line: their problems are usage errors,
// and the listing says where each year came from.
TEST(RunCountTest, CalendarFilesAndTheirListing) {
  const std::string dir = testing::TempDir();
  std::ofstream(dir + "acme-2101.csv") << "2101-03-01,x,1\n";
  std::ofstream(dir + "acme-bad.csv") << "2101-03-01,x,1\n2101-13-01,y,1\n";
  std::ofstream(dir + "acme-other.csv") << "2101-03-02,x,1\n";
  const auto run = [](const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCount(args, in, out, err, kContext);
    return std::to_string(status) + "|" + out.str() + "|" + err.str();
  };
  EXPECT_EQ(
      run({"--calendar", dir + "acme-2101.csv", "--workdays=acme", "2101-02-28", "2101-03-03"}),
      "0|2\n|");
  EXPECT_EQ(run({"--calendar=" + dir + "acme-bad.csv", "-w", "2100-01-01", "2100-01-02"}),
            "2||kelvaro-count: " + dir +
                "acme-bad.csv:2: not a date as YYYY-MM-DD: 2101-13-01\n"
                "Try 'kelvaro-count --help'.\n");
  EXPECT_EQ(run({"--calendar", dir + "acme-2101.csv", "--calendar", dir + "acme-other.csv",
                 "--workdays=acme", "2101-02-28", "2101-03-03"}),
            "2||kelvaro-count: acme 2101 is given differently by " + dir + "acme-2101.csv and " +
                dir + "acme-other.csv\nTry 'kelvaro-count --help'.\n");
  const std::string listing = run({"--list-calendars", "--calendar", dir + "acme-2101.csv"});
  EXPECT_TRUE(listing.starts_with("0|acme 2100-2101\n  2100 " + kFolder + "/acme.csv\n  2101 " +
                                  dir + "acme-2101.csv\ncn 2007-"))
      << listing;
  EXPECT_NE(listing.find("  2100 " + kFolder + "/cn-2100.json\n"), std::string::npos) << listing;
}

// What a run echoes of a file cannot forge a line of standard error, and
// the hint names no file the reader would refuse.
TEST(RunCountTest, EchoedNamesAndHintsStayTrue) {
  const std::string folder = testing::TempDir() + "kelvaro-echo";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/cn-2100\nkelvaro-count: forged.csv") << "nonsense\n";
  std::ofstream(folder + "/cn-9999.json") << R"({"year": 9999, "days": []})";
  const std::string left_out = "kelvaro-count: left out: " + folder +
                               "/cn-2100\\x0Akelvaro-count: forged.csv:1: not date,name,off\n";
  const Ran ran = RunWithFolder({"--workdays=cn", "2100-01-01", "2100-02-01"}, folder);
  EXPECT_EQ(ran.status, kExitBadInput);
  EXPECT_EQ(ran.err, left_out +
                         "kelvaro-count: calendar cn has no schedule for 2100\n"
                         "kelvaro-count: by the weekend (sat,sun) alone: 21\n"
                         "kelvaro-count: a file for each such year goes in " +
                         folder +
                         ", as cn-2100.json (holiday-cn's format) or cn-2100.csv\n"
                         "kelvaro-count: the folder's cn-2100\\x0Akelvaro-count: forged.csv "
                         "could not be used (left out, above): mended, it may give those "
                         "years\n");
  // A walk past 9999 is out of range: no hint of a file for 10000.
  const Ran past = RunWithFolder({"--workdays=cn", "--add", "5", "9999-12-30"}, folder);
  EXPECT_EQ(past.status, kExitBadInput);
  EXPECT_EQ(past.err, left_out + "kelvaro-count: " + kResultOutOfRange + "\n");
  std::filesystem::remove_all(folder);
}

// A calendar file's names cannot break lines: --day escapes them as
// messages do, --ics as RFC 5545 allows; --ics refuses years it cannot date.
TEST(RunCountTest, NamesFromAFileStayWithinTheirLines) {
  // holiday-cn's JSON, whose strings may hold any character, and a byte
  // that is not UTF-8.
  const std::string path = testing::TempDir() + "acme-2027.json";
  std::ofstream(path, std::ios::binary)
      << R"({"year": 2027, "days": [{"name": "a\rEND:VEVENT\nb\u001b\u0000)"
         "\xff"
      << R"(;,", "date": "2027-03-01", "isOffDay": true}]})";
  const std::string shown = "a\\x0DEND:VEVENT\\x0Ab\\x1B\\x00\\xFF;,";
  const std::string replaced = "\xEF\xBF\xBD";
  const std::string escaped =
      "a" + replaced + "END:VEVENT\\nb" + replaced + replaced + replaced + "\\;\\,";
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {{"--day=acme", "--calendar", path, "2027-03-01", "2027-03-02"},
       "2027-03-01 星期一 休息日 " + shown +
           " 农历丁未年正月廿四\n"
           "2027-03-02 星期二 工作日 农历丁未年正月廿五\n",
       "",
       kExitOk},
      {{"--ics=acme", "--calendar", path, "0"},
       "",
       "kelvaro-count: --ics writes the years 1 to 3199, whose dates iCalendar's Gregorian "
       "calendar numbers as Kelvaro does, not 0\n",
       kExitUsage},
      {{"--ics", "3199-3200"},
       "",
       "kelvaro-count: --ics writes the years 1 to 3199, whose dates iCalendar's Gregorian "
       "calendar numbers as Kelvaro does, not 3199-3200\n",
       kExitUsage},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCount(c.args, in, out, err, kContext), c.status) << c.args[0];
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunCount({"--ics=acme", "--calendar", path, "2027"}, in, out, err, kContext), kExitOk);
  const std::string ics = out.str();
  EXPECT_NE(ics.find("SUMMARY:" + escaped + "\r\n"), std::string::npos) << ics;
  // Every line ends in CRLF, and no other CR or LF is there.
  EXPECT_EQ(std::count(ics.begin(), ics.end(), '\r'), std::count(ics.begin(), ics.end(), '\n'));
  for (std::size_t at = ics.find('\r'); at != std::string::npos; at = ics.find('\r', at + 1)) {
    ASSERT_EQ(ics[at + 1], '\n') << at;
  }
  std::filesystem::remove(path);
}

// A calendar whose every file was left out is no calendar, and the files
// say why before that.
TEST(RunCountTest, ACalendarLeftOutWholeSaysWhy) {
  const std::string folder = testing::TempDir() + "kelvaro-left-out";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/acme.csv") << "2027-02-30,x,1\n";
  const Ran ran = RunWithFolder({"--workdays=cn+acme", "2027-01-01", "2027-02-01"}, folder);
  EXPECT_EQ(ran.status, kExitUsage);
  EXPECT_EQ(ran.err, "kelvaro-count: left out: " + folder +
                         "/acme.csv:1: not a date as YYYY-MM-DD: 2027-02-30\n"
                         "kelvaro-count: no calendar acme; see --list-calendars\n"
                         "Try 'kelvaro-count --help'.\n");
  std::filesystem::remove_all(folder);
}

// A file that goes against the law counts, a warning naming each such day:
// a stray 2026 row in a 2028 file replaces cn's whole 2026.
TEST(RunCountTest, AFileAgainstTheLawCountsWithAWarning) {
  const std::string folder = testing::TempDir() + "kelvaro-law";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/cn-2028.csv";
  std::ofstream(path) << "date,name,off\n2028-01-01,元旦,1\n2026-06-15,x,1\n";
  const Ran ran = RunWithFolder({"--calendar", path, "--workdays=cn", "2026-01-01", "2027-01-01"},
                                folder + "/none");
  EXPECT_EQ(ran.status, kExitOk);
  EXPECT_EQ(ran.out, "260\n");
  const std::string& warnings = ran.err;
  EXPECT_NE(warnings.find("kelvaro-count: warning: " + path +
                          ": 2026-10-01 is a statutory holiday (国庆节) and not a day off\n"),
            std::string::npos)
      << warnings;
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 10 + 9);  // 2026's and 2028's
  std::filesystem::remove_all(folder);
}

// A stack is refused with its reason, a long one at once.
TEST(RunCountTest, AStackSaysWhatIsWrongWithIt) {
  std::string long_stack = "cn";
  for (int i = 0; i < 10'000; ++i) long_stack += "+cn";
  const struct {
    std::string calendar;
    std::string message;
  } cases[] = {
      {"cn+nosuch", "no calendar nosuch"},
      {"cn+xshg+cn", "calendar cn is stacked twice"},
      {long_stack, "more than 16 calendars stacked"},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(
        RunCount({"--workdays=" + c.calendar, "2027-01-01", "2027-02-01"}, in, out, err, kContext),
        kExitUsage);
    EXPECT_EQ(err.str(), "kelvaro-count: " + c.message +
                             "; see --list-calendars\nTry 'kelvaro-count --help'.\n");
  }
}

// A broken file of the year already in the folder: the hint says so, not
// only where a file goes.
TEST(RunCountTest, TheHintNamesTheBrokenFileAlreadyThere) {
  const std::string folder = testing::TempDir() + "kelvaro-broken";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/cn-2100.json") << R"({"year": 2100, "days": [)";
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({"--workdays=cn", "2100-01-01", "2100-02-01"}, in, out, err,
                     {{2026, 12, 15}, folder}),
            kExitBadInput);
  EXPECT_TRUE(
      err.str().ends_with("kelvaro-count: the folder's cn-2100.json could not be used "
                          "(left out, above): mended, it may give those years\n"))
      << err.str();
  std::filesystem::remove_all(folder);
}

TEST(RunCountTest, HelpAndVersionSayWhatTheToolIs) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({"--version"}, in, out, err, kContext), kExitOk);
  EXPECT_TRUE(out.str().starts_with("kelvaro-count 1.0.0\nChina's holiday schedule: 2007-"))
      << out.str();
  out.str("");
  EXPECT_EQ(RunCount({"--help"}, in, out, err, kContext), kExitOk);
  EXPECT_NE(out.str().find("--workdays=NAME"), std::string::npos);
  // Every line fits a terminal of 80 columns.
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
}

}  // namespace

}  // namespace kelvaro
