// The Calculate command on a recording view, fed two fields split at the
// first newline: the label shows a count only when both fields end up
// holding existing canonical dates, and nothing but EConvertError escapes.
#include <cstdint>
#include <string>
#include <string_view>

#include "calculate.h"
#include "exception.h"
#include "fuzz_check.h"
#include "normalize_date.h"

namespace {

class RecordingView : public CalculateView {
 public:
  RecordingView(std::string start, std::string end)
      : start_(std::move(start)), end_(std::move(end)) {}
  std::string StartText() const override { return start_; }
  std::string EndText() const override { return end_; }
  void SetStartText(std::string_view text) override { start_ = text; }
  void SetEndText(std::string_view text) override { end_ = text; }
  void SetResultCaption(std::string_view caption) override { caption_ = caption; }
  void SetResultDetails(std::string_view /*details*/) override {}
  void ShowNotice(std::string_view, std::string_view caption) override {
    FUZZ_CHECK(caption == "警告");
    ++notices_;
  }

  std::string start_;
  std::string end_;
  std::string caption_ = "earlier";
  int notices_ = 0;
};

bool ExistingDate(const std::string& text) {
  try {
    const NormalizedDate date = NormalizeDate(text);
    return date.date && date.text == text;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  RecordingView view(std::string(input.substr(0, split)),
                     split == std::string_view::npos ? "" : std::string(input.substr(split + 1)));
  const RecordingView before = view;
  try {
    Calculate(view);
  } catch (const EConvertError&) {
    FUZZ_CHECK(view.start_ == before.start_ && view.end_ == before.end_);
    FUZZ_CHECK(view.caption_.empty());
    return 0;
  }
  FUZZ_CHECK(view.notices_ <= 2);
  if (!view.caption_.empty()) {
    FUZZ_CHECK(ExistingDate(view.start_) && ExistingDate(view.end_));
    FUZZ_CHECK(view.caption_.ends_with("天") && view.caption_.size() > 3);
  }
  return 0;
}
