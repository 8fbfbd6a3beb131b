#include "date_to_str.h"

#include <gtest/gtest.h>

#include "normalize_date.h"

namespace kelvaro {

namespace {

struct DateToStrCase {
  CivilDate date;
  const char* text;
};

constexpr DateToStrCase kDateToStrTable[] = {
    {{2009, 12, 4}, "2009-12-04"}, {{2026, 1, 15}, "2026-01-15"}, {{2026, 12, 31}, "2026-12-31"},
    {{987, 6, 5}, "0987-06-05"},   {{0, 1, 1}, "0000-01-01"},     {{9999, 12, 31}, "9999-12-31"},
};

TEST(DateToStrTest, WritesTheCanonicalDateText) {
  for (const DateToStrCase& c : kDateToStrTable) {
    EXPECT_EQ(DateToStr(c.date), c.text) << c.text;
  }
}

// What the start field begins with must be taken by Calculate as it stands.
TEST(DateToStrTest, TheCalculateCommandTakesItsTextAsItStands) {
  for (const DateToStrCase& c : kDateToStrTable) {
    const NormalizedDate typed = NormalizeDate(DateToStr(c.date));
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(typed.date, c.date) << c.text << " " << typed.notice;
  }
}

}  // namespace

}  // namespace kelvaro
