// NormalizeDate: out-of-bounds lengths come back unchanged with one notice;
// otherwise the result is the input with at most two hyphens put in; never
// more than one notice, and none exactly when the date exists.
#include <cstdint>
#include <string>
#include <string_view>

#include "exception.h"
#include "fuzz_check.h"
#include "normalize_date.h"
#include "notice.h"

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int notices = 0;
  ScopedNoticeHandler count([&](std::string_view, std::string_view caption) {
    FUZZ_CHECK(caption == "警告");
    ++notices;
  });
  NormalizedDate result;
  try {
    result = NormalizeDate(input);
  } catch (const EConvertError&) {
    FUZZ_CHECK(notices == 0);
    FUZZ_CHECK(size >= 8 && size <= 10);
    return 0;
  }
  FUZZ_CHECK(notices <= 1);
  FUZZ_CHECK(result.exists == (notices == 0));
  if (size < 8 || size > 10) {
    FUZZ_CHECK(result.text == input && notices == 1);
  } else {
    FUZZ_CHECK(result.text.size() <= size + 2);
    FUZZ_CHECK(IsWithHyphensInserted(input, result.text));
  }
  if (result.exists) {
    FUZZ_CHECK(result.text.size() == 10 && result.text[4] == '-' && result.text[7] == '-');
  }
  return 0;
}
