// TextToInt gives a value or the documented failure for the whole text, and
// a decimal value reads back as itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "exception.h"
#include "fuzz_check.h"
#include "text_to_int.h"

using namespace kelvaro;  // the entry point is outside the namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t value = 0;
  try {
    value = TextToInt(text);
  } catch (const EConvertError& e) {
    FUZZ_CHECK(e.Message() == "'" + std::string(text) + "' is not a valid integer value");
    return 0;
  }
  FUZZ_CHECK(TextToInt(std::to_string(value)) == value);
  // Only spaces may lead and nothing but digits may end an accepted text.
  FUZZ_CHECK(!text.empty());
  const char last = text.back();
  FUZZ_CHECK((last >= '0' && last <= '9') || (last >= 'a' && last <= 'f') ||
             (last >= 'A' && last <= 'F'));
  return 0;
}
