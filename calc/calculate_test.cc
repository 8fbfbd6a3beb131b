/*
 * Runs Calculate against a fake window and checks what the user would be left with: the field
 * texts, the result label and the notices. Each case builds a fresh recorder and view, so nothing
 * carries over from one to the next. The table covers runs that get as far as writing both fields
 * back. The other tests cover runs that stop earlier, on an empty field or on a piece that is not
 * a number, where neither field may be written.
 */
#include "calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exception.h"
#include "notice_recorder.h"

namespace {

// The window as the command sees it, with a log of the writes so that their
// order and their absence can both be checked.
class FakeView : public CalculateView {
 public:
  // The label starts with a count, as if an earlier run had left it, so a test that expects an
  // empty caption fails unless Calculate clears it.
  FakeView(std::string start, std::string end, std::string caption = "99天")
      : start_(std::move(start)), end_(std::move(end)), caption_(std::move(caption)) {}

  std::string StartText() const override { return start_; }
  std::string EndText() const override { return end_; }
  void SetStartText(std::string_view text) override {
    start_ = text;
    writes.push_back("start=" + start_);
  }
  void SetEndText(std::string_view text) override {
    end_ = text;
    writes.push_back("end=" + end_);
  }
  // Kept out of the log: Calculate clears the label at the start of a run, so an entry here would
  // make writes non-empty even when no field was touched.
  void SetResultCaption(std::string_view caption) override { caption_ = caption; }

  const std::string& Start() const { return start_; }
  const std::string& End() const { return end_; }
  const std::string& Caption() const { return caption_; }

  std::vector<std::string> writes;

 private:
  std::string start_;
  std::string end_;
  std::string caption_;
};

// The two after texts are what the setters must receive, which is the input itself where
// normalising changes nothing.
struct CalculateCase {
  const char* start;
  const char* end;
  const char* start_after;
  const char* end_after;
  const char* caption;
  std::vector<const char*> notices;
};

// The first row counts 7 days from 24 to 31 December and one more to 1 January, giving 8.
const CalculateCase kCalculateTable[] = {
    {"20091224", "2010-01-01", "2009-12-24", "2010-01-01", "8天", {}},
    {"2009-12-24", "2009-12-24", "2009-12-24", "2009-12-24", "0天", {}},
    {"   ", "2010-01-01", "   ", "2010-01-01", "", {"日期输入长度过短！"}},  // blanks are not empty
    // Each field's notice, start first; both fields are written back.
    {"2009122", "20100101", "2009122", "2010-01-01", "", {"日期输入长度过短！"}},
    {"2009122",
     "201001011",
     "2009122",
     "2010-01-011",
     "",
     {"日期输入长度过短！", "日期输入格式有误！"}},
    {"2009-13-01",
     "2009-02-29",
     "2009-13-01",
     "2009-02-29",
     "",
     {"此月份不存在！", "当月此日期不存在！"}},
    // A date that does not exist is not counted, though its text is canonical.
    {"2009-02-30", "2009-03-01", "2009-02-30", "2009-03-01", "", {"当月此日期不存在！"}},
    {"2009-01-01", "2009-04-31", "2009-01-01", "2009-04-31", "", {"当月此日期不存在！"}},
    // End before start: the notice, and no bare unit left in the label.
    {"2010-01-01", "2009-01-01", "2010-01-01", "2009-01-01", "", {"截止日期不能早于起始日期！"}},
};

TEST(CalculateTest, WritesBackNotifiesInOrderAndCounts) {
  for (const CalculateCase& c : kCalculateTable) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    NoticeRecorder recorder;
    FakeView view(c.start, c.end);
    Calculate(view);
    // Comparing the whole log checks that each field is written exactly once, start before end,
    // even when its text stays the same.
    EXPECT_EQ(view.writes, (std::vector<std::string>{std::string("start=") + c.start_after,
                                                     std::string("end=") + c.end_after}));
    EXPECT_EQ(view.Caption(), c.caption);
    std::vector<Notice> expected;
    for (const char* text : c.notices) expected.push_back(Warning(text));
    EXPECT_EQ(recorder.notices, expected);
  }
}

TEST(CalculateTest, EmptyFieldGivesOneNoticeAndTouchesNoField) {
  for (const auto& [start, end] : {std::pair{"", "2010-01-01"}, {"2009-12-24", ""}, {"", ""}}) {
    NoticeRecorder recorder;
    FakeView view(start, end);
    Calculate(view);
    EXPECT_EQ(recorder.notices, std::vector{Warning("起始日期或截止日期不能为空！")});
    EXPECT_TRUE(view.writes.empty());
    EXPECT_EQ(view.Caption(), "") << "an earlier count must not stay";
  }
}

TEST(CalculateTest, ConversionFailureLeavesBothFieldsUntouched) {
  // In the second pair the start has already been read when the end fails. It must still show
  // 20091224 without hyphens, because Calculate writes back only after both fields have been read.
  for (const auto& [start, end, piece] :
       {std::tuple{"2009-ab-01", "20091224", "ab"}, {"20091224", "2009-12-2y", "2y"}}) {
    NoticeRecorder recorder;
    FakeView view(start, end);
    try {
      Calculate(view);
      ADD_FAILURE() << "no conversion failure";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(piece) + "' is not a valid integer value");
    }
    EXPECT_TRUE(view.writes.empty());
    EXPECT_EQ(view.Start(), start);
    EXPECT_EQ(view.End(), end);
    EXPECT_EQ(view.Caption(), "") << "an earlier count must not stay";
    EXPECT_TRUE(recorder.notices.empty());
  }
}

TEST(CalculateTest, StartFailureStopsBeforeTheEndFieldIsExamined) {
  NoticeRecorder recorder;
  FakeView view("2009-ab-01", "2009122");  // the end alone would draw a notice
  // The throw leaves ReadDatePair's try block before the end is normalised, so the end's short
  // text draws no notice.
  EXPECT_THROW(Calculate(view), EConvertError);
  EXPECT_TRUE(recorder.notices.empty());
}

}  // namespace
