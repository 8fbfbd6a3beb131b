#include "utf8.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

struct JsonCase {
  std::string_view text;
  std::string_view json;
};

constexpr JsonCase kJsonTable[] = {
    {"", R"("")"},
    {"起始日期：", R"("起始日期：")"},
    {R"(say "YYYYMMDD")", R"("say \"YYYYMMDD\"")"},
    {R"(a\b)", R"("a\\b")"},
    {"tab\there", R"("tab\u0009here")"},
    {std::string_view("\0", 1), R"("\u0000")"},
    // Safe inside an HTML <script> element.
    {"</script>", R"("\u003c/script>")"},
    // Each byte that is not valid UTF-8 is one U+FFFD.
    {"\xFF", "\"\xEF\xBF\xBD\""},
    {"20\xE5\xB9-", "\"20\xEF\xBF\xBD\xEF\xBF\xBD-\""},
    {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
};

TEST(JsonStringTest, EscapesWhatJsonAndAScriptElementNeed) {
  for (const JsonCase& c : kJsonTable) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

struct PrintableCase {
  std::string_view text;
  std::string_view printable;
};

const PrintableCase kPrintableTable[] = {
    {"日期输入长度过短！", "日期输入长度过短！"},
    {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},  // a terminal title escape
    {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
    {"\xFF"
     "20\xE5\xB9",
     "\\xFF"
     "20\\xE5\\xB9"},
    {"\xC2\x9B", "\\xC2\\x9B"},  // C1 CSI, which some terminals obey
    // A backslash prints as it is, a Windows path whole; doubled only before
    // what would read as an escape.
    {"C:\\Users\\x\\nope.json", "C:\\Users\\x\\nope.json"},
    {"a\\x1Bb", "a\\\\x1Bb"},
    {"a\\x1", "a\\x1"},
    {"\\", "\\"},
    {"name\nkelvaro-count: forged", "name\\x0Akelvaro-count: forged"},
    {std::string_view("\0", 1), "\\x00"},
};

TEST(PrintableTextTest, EscapesWhatCouldReachTheTerminal) {
  for (const PrintableCase& c : kPrintableTable) {
    EXPECT_EQ(PrintableText(c.text), c.printable) << c.printable;
  }
}

TEST(DecodeUtf8Test, TakesWholeSequencesAndRefusesBrokenOnes) {
  EXPECT_EQ(DecodeUtf8("a", 0)->length, 1U);
  EXPECT_EQ(DecodeUtf8("年", 0)->code_point, U'年');
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80", 0)->code_point, U'\U0001F600');
  for (const std::string_view broken :
       {"\x80", "\xE5\xB9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8"}) {
    EXPECT_EQ(DecodeUtf8(broken, 0), std::nullopt) << broken.size();
  }
}

}  // namespace

}  // namespace kelvaro
