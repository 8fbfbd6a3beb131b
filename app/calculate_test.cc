#include "calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "exception.h"
#include "notices.h"

namespace kelvaro {

namespace {

// A notice as the view logs it: its caption, then its text.
std::string Warned(std::string_view notice) {
  return std::string(kWarningCaption) + ": " + std::string(notice);
}

// The window as the command sees it, with one log of the writes and notices
// so that their order and their absence can both be checked.
class FakeView : public CalculateView {
 public:
  FakeView(std::string start, std::string end, std::string caption = "99天")
      : start_(std::move(start)), end_(std::move(end)), caption_(std::move(caption)) {}

  std::string StartText() const override { return start_; }
  std::string EndText() const override { return end_; }
  void SetStartText(std::string_view text) override {
    start_ = text;
    log.push_back("start=" + start_);
  }
  void SetEndText(std::string_view text) override {
    end_ = text;
    log.push_back("end=" + end_);
  }
  void SetResultCaption(std::string_view caption) override { caption_ = caption; }
  void SetResultDetails(std::string_view details) override { details_ = details; }
  void ShowNotice(std::string_view text, std::string_view caption) override {
    log.push_back(std::string(caption) + ": " + std::string(text));
  }

  const std::string& Start() const { return start_; }
  const std::string& End() const { return end_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Details() const { return details_; }

  std::vector<std::string> log;

 private:
  std::string start_;
  std::string end_;
  std::string caption_;
  std::string details_ = "earlier details";
};

struct CalculateCase {
  const char* start;
  const char* end;
  const char* caption;
  std::vector<std::string> log;
};

const CalculateCase kCalculateTable[] = {
    {"20091224", "2010-01-01", "8天", {"start=2009-12-24", "end=2010-01-01"}},
    {"2009-12-24", "2009-12-24", "0天", {"start=2009-12-24", "end=2009-12-24"}},
    // Blanks are not empty.
    {"   ", "2010-01-01", "", {Warned(kTooShortNotice), "start=   ", "end=2010-01-01"}},
    // Each field's notice as it is read, start first; both fields written back.
    {"2009122", "20100101", "", {Warned(kTooShortNotice), "start=2009122", "end=2010-01-01"}},
    {"2009122",
     "201001011",
     "",
     {Warned(kTooShortNotice), Warned(kBadFormatNotice), "start=2009122", "end=2010-01-011"}},
    {"2009-13-01",
     "2009-02-29",
     "",
     {Warned(kNoSuchMonthNotice), Warned(kNoSuchDayNotice), "start=2009-13-01", "end=2009-02-29"}},
    // A date that does not exist is not counted, though its text is canonical.
    {"2009-02-30",
     "2009-03-01",
     "",
     {Warned(kNoSuchDayNotice), "start=2009-02-30", "end=2009-03-01"}},
    {"2009-01-01",
     "2009-04-31",
     "",
     {Warned(kNoSuchDayNotice), "start=2009-01-01", "end=2009-04-31"}},
    // End before start: the notice after the write-back, and no bare unit.
    {"2010-01-01",
     "2009-01-01",
     "",
     {"start=2010-01-01", "end=2009-01-01", Warned(kEndBeforeStartNotice)}},
};

TEST(CalculateTest, WritesBackNotifiesInOrderAndCounts) {
  for (const CalculateCase& c : kCalculateTable) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    FakeView view(c.start, c.end);
    Calculate(view, {});
    EXPECT_EQ(view.log, c.log);
    EXPECT_EQ(view.Caption(), c.caption);
    // Details come with a count, and only with one.
    EXPECT_EQ(view.Details().empty(), std::string(c.caption).empty());
  }
}

TEST(CalculateTest, EmptyFieldGivesOneNoticeAndTouchesNoField) {
  for (const auto& [start, end] : {std::pair{"", "2010-01-01"}, {"2009-12-24", ""}, {"", ""}}) {
    FakeView view(start, end);
    Calculate(view, {});
    EXPECT_EQ(view.log, std::vector<std::string>{Warned(kEmptyFieldNotice)});
    EXPECT_EQ(view.Caption(), "") << "an earlier count must not stay";
    EXPECT_EQ(view.Details(), "") << "nor its details";
  }
}

struct ConversionCase {
  const char* start;
  const char* end;
  const char* piece;
  std::vector<std::string> log;  // what came before the failure
};

const ConversionCase kConversionTable[] = {
    {"2009-ab-01", "20091224", "ab", {}},
    {"20091224", "2009-12-2y", "2y", {}},
    // The start field's notice is shown before the end field is read.
    {"2009122", "2009-12-2y", "2y", {Warned(kTooShortNotice)}},
    // A failing start field stops the command before the end field, whose
    // notice would otherwise show.
    {"2009-ab-01", "2009122", "ab", {}},
};

TEST(CalculateTest, ConversionFailureLeavesBothFieldsUntouched) {
  for (const ConversionCase& c : kConversionTable) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    FakeView view(c.start, c.end);
    try {
      Calculate(view, {});
      ADD_FAILURE() << "no conversion failure";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(c.piece) + "' is not a valid integer value");
    }
    EXPECT_EQ(view.log, c.log);
    EXPECT_EQ(view.Start(), c.start);
    EXPECT_EQ(view.End(), c.end);
    EXPECT_EQ(view.Caption(), "") << "an earlier count must not stay";
  }
}

}  // namespace

}  // namespace kelvaro
