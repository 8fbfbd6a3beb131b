// The count of two date texts split at the first newline, by China's
// calendar: a count only when both texts are existing canonical dates in
// order, working days within the days, and nothing but EConvertError taken
// for a piece that is not a number.
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar_set.h"
#include "day_count.h"
#include "exception.h"
#include "fuzz_check.h"
#include "normalize_date.h"

namespace kelvaro {
namespace {

bool ExistingDate(const std::string& text) {
  try {
    const NormalizedDate date = NormalizeDate(text);
    return date.date && date.text == text;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkSchedule china(*CalendarSet().Find("cn"), Weekend());
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const DayCount count =
      CountDays(input.substr(0, split),
                split == std::string_view::npos ? "" : input.substr(split + 1), {&china, false});
  if (count.ConversionError() || count.EmptyField()) {
    FUZZ_CHECK(count.StartText().empty() && count.EndText().empty() && !count.Counted());
    return 0;
  }
  FUZZ_CHECK(count.FieldNotices().size() <= 2);
  if (!count.Counted()) return 0;
  FUZZ_CHECK(ExistingDate(std::string(count.StartText())) &&
             ExistingDate(std::string(count.EndText())));
  const DaySpan& span = count.Span();
  FUZZ_CHECK(span.Days() >= 0);
  const std::int64_t weekend = span.WeekendWorkdays();
  FUZZ_CHECK(weekend >= 0 && weekend <= span.Days());
  const Outcome workdays = span.Workdays();
  FUZZ_CHECK(workdays.value >= 0 && workdays.value <= span.Days());
  if (!workdays.Known()) FUZZ_CHECK(workdays.value == weekend);
  FUZZ_CHECK(!CountDetails(count.Span()).empty());
  return 0;
}
