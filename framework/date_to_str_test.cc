#include "date_to_str.h"

#include <gtest/gtest.h>

namespace {

struct DateToStrCase {
  CivilDate date;
  const char* format;
  const char* text;
};

constexpr DateToStrCase kDateToStrTable[] = {
    {{2009, 12, 4}, "yyyy-mm-dd", "2009-12-04"},
    {{2009, 12, 4}, "yyyy-m-d", "2009-12-4"},
    {{2009, 1, 4}, "m/d/yy", "1/4/09"},
    {{2009, 1, 4}, "M/D/YY", "1/4/09"},  // letters in any case
    {{2009, 1, 4}, "y", "09"},
    {{2009, 1, 4}, "yyy", "2009"},
    {{2009, 1, 4}, "yyyyy", "2009"},
    {{2026, 12, 15}, "dd.mm.yyyy", "15.12.2026"},
    {{2026, 3, 5}, "yyyy年m月d日", "2026年3月5日"},  // other bytes are copied
    {{2026, 3, 5}, "", ""},
};

TEST(DateToStrTest, RendersByTheFormat) {
  for (const DateToStrCase& c : kDateToStrTable) {
    EXPECT_EQ(DateToStr(c.date, c.format), c.text) << c.format;
  }
}

TEST(DateToStrTest, SlashStandsForTheDateSeparator) {
  EXPECT_EQ(DateToStr({2009, 12, 4}, "yyyy/mm/dd", '.'), "2009.12.04");
}

struct PatternCase {
  const char* pattern;
  const char* format;
};

constexpr PatternCase kPatternTable[] = {
    {"yyyy-MM-dd", "yyyy-mm-dd"},  // sv_SE
    {"M/d/yy", "m/d/yy"},          // en_US
    {"dd/MM/yyyy", "dd/mm/yyyy"},  // en_GB
    {"dd.MM.yy", "dd.mm.yy"},      // de_DE
    {"yyyy/M/d", "yyyy/m/d"},      // zh_CN
    {"d. M. yyyy", "d. m. yyyy"},  // cs_CZ
    {"y-MM-dd", "y-mm-dd"},
    {"yyyy'年'M'月'd'日'", "yyyy年m月d日"},  // quoted text is literal
    {"dd''MM", "dd'mm"},
    // Beyond the notation: the default.
    {"d MMM yyyy", "m/d/yy"},
    {"dddd, d MMMM yyyy", "m/d/yy"},
    {"GGGGG y-MM-dd", "m/d/yy"},
    {"yyyy-mm-dd", "m/d/yy"},        // lower-case m is the minute
    {"yyyy 'dia' d", "m/d/yy"},      // a literal d would be read as the day
    {"yyyy-MM-dd 'open", "m/d/yy"},  // unclosed quote
};

TEST(ShortDateFormatForTest, MapsTheLocalePatternOrFallsBack) {
  for (const PatternCase& c : kPatternTable) {
    EXPECT_EQ(ShortDateFormatFor(c.pattern), c.format) << c.pattern;
  }
  EXPECT_EQ(ShortDateFormatFor(std::nullopt), "m/d/yy");
}

}  // namespace
