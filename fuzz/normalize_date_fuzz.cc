// NormalizeDate: out-of-bounds lengths come back unchanged with a notice;
// otherwise the result is the input with at most two hyphens put in; a date
// exactly when there is no notice, and then the date the text spells.
#include <cstdint>
#include <string>
#include <string_view>

#include "exception.h"
#include "fuzz_check.h"
#include "normalize_date.h"
#include "text_to_int.h"

namespace kelvaro {
namespace {

// True when `longer` is `shorter` with only hyphens inserted.
bool IsWithHyphensInserted(std::string_view shorter, std::string_view longer) {
  std::size_t at = 0;
  for (char c : longer) {
    if (at < shorter.size() && c == shorter[at]) {
      ++at;
    } else if (c != '-') {
      return false;
    }
  }
  return at == shorter.size();
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  NormalizedDate result;
  try {
    result = NormalizeDate(input);
  } catch (const EConvertError&) {
    FUZZ_CHECK(size >= 8 && size <= 10);
    return 0;
  }
  FUZZ_CHECK(result.date.has_value() == result.notice.empty());
  if (size < 8 || size > 10) {
    FUZZ_CHECK(result.text == input && !result.notice.empty());
  } else {
    FUZZ_CHECK(result.text.size() <= size + 2);
    FUZZ_CHECK(IsWithHyphensInserted(input, result.text));
  }
  if (result.date) {
    const std::string_view text = result.text;
    FUZZ_CHECK(text.size() == 10 && text[4] == '-' && text[7] == '-');
    FUZZ_CHECK(result.date->year == TextToInt(text.substr(0, 4)));
    FUZZ_CHECK(result.date->month == TextToInt(text.substr(5, 2)));
    FUZZ_CHECK(result.date->day == TextToInt(text.substr(8, 2)));
    FUZZ_CHECK(result.date->day >= 1 &&
               result.date->day <= DaysInMonth(result.date->month, LeapYear(result.date->year)));
  }
  return 0;
}
