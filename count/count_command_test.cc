#include "count_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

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
    {{"--ymd", "--both-ends", "2009-12-24", "2010-01-01"}, "", "0 0 8\n", "", kExitOk},
    {{"--weeks", "20091224", "20100101"}, "", "1 1\n", "", kExitOk},
    {{"--workdays", "2026-02-01", "2026-03-01"}, "", "20\n", "", kExitOk},
    {{"--workdays=cn", "2026-02-01", "2026-03-01"}, "", "16\n", "", kExitOk},
    {{"--workdays=cn", "2026-01-01", "2027-01-01"}, "", "248\n", "", kExitOk},
    {{"--workdays=cn", "-b", "2026-01-01", "2027-01-01"},
     "",
     "",
     "2027年的节假日安排未知\n",
     kExitBadInput},
    // The window's notices and report, on standard error.
    {{"2009122", "201001011"}, "", "", "日期输入长度过短！\n日期输入格式有误！\n", kExitBadInput},
    {{"2010-01-01", "2009-01-01"}, "", "", "截止日期不能早于起始日期！\n", kExitBadInput},
    {{"2009-ab-01", "2009-12-24"}, "", "", "'ab' is not a valid integer value.\n", kExitBadInput},
    {{"", "2009-12-24"}, "", "", "起始日期或截止日期不能为空！\n", kExitBadInput},
    // JSON: everything for a pair, or its error.
    {{"--json", "20091224", "2010-01-01"},
     "",
     "{\"start\": \"2009-12-24\", \"end\": \"2010-01-01\", \"days\": 8, \"both_ends\": 9, "
     "\"ymd\": [0, 0, 8], \"weeks\": [1, 1], \"workdays\": 6, \"workdays_cn\": 6}\n",
     "",
     kExitOk},
    {{"--json", "2026-12-24", "2027-01-05"},
     "",
     "{\"start\": \"2026-12-24\", \"end\": \"2027-01-05\", \"days\": 12, \"both_ends\": 13, "
     "\"ymd\": [0, 0, 12], \"weeks\": [1, 5], \"workdays\": 8, \"workdays_cn\": null, "
     "\"cn_unknown_years\": [2027]}\n",
     "",
     kExitOk},
    {{"-j", "2009-ab-01", "x\"y"},
     "",
     "{\"start\": \"2009-ab-01\", \"end\": \"x\\\"y\", \"error\": \"'ab' is not a valid integer "
     "value.\"}\n",
     "",
     kExitBadInput},
    // Deadlines.
    {{"--add", "5", "2026-09-25"}, "", "2026-09-30\n", "", kExitOk},
    {{"--workdays=cn", "--add", "5", "2026-09-25"}, "", "2026-10-09\n", "", kExitOk},
    {{"--workdays=cn", "--add", "-5", "2026-10-09"}, "", "2026-09-24\n", "", kExitOk},
    {{"-w", "-a", "1", "2026-12-18"}, "", "2026-12-21\n", "", kExitOk},
    {{"--add", "0", "20091224"}, "", "2009-12-24\n", "", kExitOk},
    {{"--workdays=cn", "--add", "15", "2026-12-20"},
     "",
     "",
     "2027年的节假日安排未知\n",
     kExitBadInput},
    {{"--add", "1", "9999-12-31"}, "", "", "结果日期超出 -999 至 9999 年的范围！\n", kExitBadInput},
    // Batch: a pair a line, a line an answer, errors in their place.
    {{},
     "\xEF\xBB\xBF"
     "20091224,2010-01-01\r\n2009122\t2010-01-01\n2009-12-24  2010-01-01\n",
     "8\nerror: 日期输入长度过短！\n8\n",
     "",
     kExitBadInput},
    {{"-", "--weeks"}, "20091224,20100101\n", "1 1\n", "", kExitOk},
    {{"--json"},
     "\xFF,2010-01-01\n",
     "{\"start\": \"\xEF\xBF\xBD\", \"end\": \"2010-01-01\", \"error\": \"日期输入长度过短！\"}\n",
     "",
     kExitBadInput},
    // Usage errors.
    {{"--ymd", "--weeks", "20091224", "20100101"},
     "",
     "",
     "kelvaro-count: --ymd, --weeks, --workdays and --json are each a run of their own\n"
     "Try 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"--frobnicate"},
     "",
     "",
     "kelvaro-count: unknown option --frobnicate\nTry 'kelvaro-count --help'.\n",
     kExitUsage},
    {{"20091224"},
     "",
     "",
     "kelvaro-count: two dates, or none to read pairs from standard input\n"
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
    const int status = RunCount(c.args, in, out, err, {2026, 12, 15});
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
  RunCount(args, in, out, err, {2026, 12, 15});
  return out.str();
}

// Canonical dates are read in place, the rest by the window's rules: both
// ways must answer alike, for real days, impossible ones and pairs out of
// order, in every kind of answer.
TEST(RunCountTest, CanonicalDatesAnswerAsTheWindowsRulesDo) {
  std::vector<std::string> dates = {"0000-01-01", "0000-02-29", "2000-02-29", "1900-02-29",
                                    "2009-02-29", "2009-13-01", "2009-00-10", "2009-12-00",
                                    "2009-12-32", "9999-12-31", "3200-02-29", "2026-12-15"};
  for (int day = 0; day < 400; day += 37) {
    const CivilDate date = DateOfDayNumber(DayNumber({2026, 1, 1}) + day);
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

// Answers gather in blocks on their way out: one longer than a block still
// comes out whole, in its place among the others.
TEST(RunCountTest, AnswersLongerThanABlockComeOutWhole) {
  const std::string long_date(300'000, '7');
  std::istringstream in("2009-12-24,2010-01-01\n" + long_date + ",2010-01-01\n" +
                        "2009-12-24,2010-01-02\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({"--json"}, in, out, err, {2026, 12, 15}), kExitBadInput);
  std::vector<std::string> lines;
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_NE(lines[0].find("\"days\": 8,"), std::string::npos) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("{\"start\": \"" + long_date + "\", \"end\""))
      << lines[1].size();
  EXPECT_TRUE(lines[1].ends_with("\"}"));
  EXPECT_NE(lines[2].find("\"days\": 9,"), std::string::npos) << lines[2];
}

TEST(RunCountTest, HelpAndVersionSayWhatTheToolIs) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCount({"--version"}, in, out, err, {2026, 12, 15}), kExitOk);
  EXPECT_NE(out.str().find("2007-2026"), std::string::npos) << out.str();
  out.str("");
  EXPECT_EQ(RunCount({"--help"}, in, out, err, {2026, 12, 15}), kExitOk);
  EXPECT_NE(out.str().find("--workdays=cn"), std::string::npos);
}

}  // namespace
