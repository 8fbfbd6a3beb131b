#include "calendar_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvaro {

namespace {

// The problems as the command line and Python word them.
std::vector<std::string> English(const std::vector<FileProblem>& problems) {
  std::vector<std::string> english;
  for (const FileProblem& problem : problems) english.push_back(problem.English());
  return english;
}

// A calendar folder of the test's own, removed at the end.
class FolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("kelvaro-calendars-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(FolderTest, ReadsEveryFileAndNamesWhatItLeavesOut) {
  Write("cn-2100.json", R"({"year": 2100, "days": [{"date": "2100-01-01", "isOffDay": true}]})");
  Write("ACME.CSV", "2100-03-01,x,1\n");
  Write("bad.csv", "2100-03-01,x,1\nnot a row\n");
  Write("2101.json", R"({"year": 2101, "days": []})");
  Write("cn-2101.csv", "2101-05-03,x,1\n");  // differs from 2101.json on 2101
  // Passed over: hidden, or no calendar file's name.
  Write(".hidden.csv", "nonsense");
  Write("cn-2100.json.bak", "nonsense");
  Write("notes.txt", "nonsense");
  // Named: a calendar file's name on what is no file to read.
  std::filesystem::create_directory(folder_ / "sub.csv");
  std::filesystem::create_symlink(folder_ / "gone.csv", folder_ / "cn-2102.csv");
  std::filesystem::create_symlink(folder_ / "loop.csv", folder_ / "loop.csv");
  const UserCalendars user = LoadUserCalendars(folder_.string());
  const std::string unreadable =
      ": not a file that can be read (a folder, a pipe or a broken link)";
  EXPECT_EQ(
      English(user.problems),
      (std::vector<std::string>{
          Path("bad.csv") + ":2: not date,name,off", Path("cn-2102.csv") + unreadable,
          Path("loop.csv") + unreadable, Path("sub.csv") + unreadable,
          "cn 2101 is given differently by " + Path("2101.json") + " and " + Path("cn-2101.csv")}));
  const WorkCalendar cn = *user.calendars.Find("cn");
  EXPECT_EQ(cn.years.back().year, 2100);
  EXPECT_EQ(cn.years.back().source, Path("cn-2100.json"));
  EXPECT_EQ(user.problems[1].Chinese(),
            Path("cn-2102.csv") + "：不是可读取的文件（而是文件夹、管道或失效的链接）");
  EXPECT_TRUE(user.calendars.Find("acme"));
  EXPECT_TRUE(user.calendars.Find("ACME"));
  EXPECT_FALSE(user.calendars.Find("bad"));
}

// A run reads the files of the calendars it counts by, and no others.
TEST_F(FolderTest, ReadsOnlyTheCalendarsAskedFor) {
  Write("cn-2100.json", R"({"year": 2100, "days": []})");
  Write("acme.csv", "not a row\n");
  Write("big.csv", std::string(kMaxCalendarFileBytes + 1, '\n'));
  const UserCalendars cn = LoadUserCalendars(folder_.string(), {{"cn"}});
  EXPECT_EQ(cn.problems, std::vector<FileProblem>{});
  EXPECT_EQ(cn.calendars.Find("cn")->years.back().year, 2100);
  EXPECT_FALSE(cn.calendars.Find("acme"));
  const UserCalendars every = LoadUserCalendars(folder_.string());
  EXPECT_EQ(English(every.problems),
            (std::vector<std::string>{Path("acme.csv") + ":1: not date,name,off",
                                      Path("big.csv") + ": larger than 32 MiB, which no calendar "
                                                        "file is"}));
}

TEST_F(FolderTest, AMissingFolderAddsNothing) {
  const UserCalendars user = LoadUserCalendars((folder_ / "none").string());
  EXPECT_EQ(user.problems, std::vector<FileProblem>{});
  EXPECT_EQ(user.calendars.All().size(), BuiltInCalendars().size());
  EXPECT_EQ(LoadCalendarFile(Path("none.csv")).problem->English(),
            Path("none.csv") + ": cannot be read");
  EXPECT_EQ(LoadCalendarFile(folder_.string()).problem->Chinese(), folder_.string() + "：无法读取");
}

TEST(UserCalendarFolderTest, FollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(UserCalendarFolder(), "/data/kelvaro/calendars");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as XDG says
  EXPECT_EQ(UserCalendarFolder(),
            std::string(std::getenv("HOME")) + "/.local/share/kelvaro/calendars");
  if (saved)
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace

}  // namespace kelvaro
