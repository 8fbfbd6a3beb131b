#include "normalize_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "exception.h"
#include "notices.h"

namespace kelvaro {

namespace {

struct NormalizeCase {
  const char* input;
  const char* text;
  std::string_view notice;  // empty for none; the date then exists
};

// The day a canonical text without a notice names, read back independently.
std::optional<CivilDate> Named(const NormalizeCase& c) {
  if (!c.notice.empty()) return std::nullopt;
  const std::string text = c.text;
  return CivilDate{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                   std::stoi(text.substr(8, 2))};
}

constexpr NormalizeCase kNormalizeTable[] = {
    {"20091224", "2009-12-24", ""},
    {"2009-12-24", "2009-12-24", ""},
    {"2009-1224", "2009-12-24", ""},
    {"200912-24", "2009-12-24", ""},
    {"2008-02-29", "2008-02-29", ""},
    {"2009-12-31", "2009-12-31", ""},
    {"2009- 1-05", "2009- 1-05", ""},  // TextToInt skips the leading space
    {"2009-+1-05", "2009-+1-05", ""},
    {"-999-01-01", "-999-01-01", ""},
    // Length, counted in bytes.
    {"2009122", "2009122", kTooShortNotice},
    {"", "", kTooShortNotice},
    {"20091224000", "20091224000", kTooLongNotice},
    {"2009年12月", "2009年12月", kTooLongNotice},  // 4 + 3 + 2 + 3 bytes
    {"年年1", "年年1", kTooShortNotice},           // 7 bytes
    // Hyphens go in at positions 5 and 8 only.
    {"200912240", "2009-12-240", kBadFormatNotice},
    {"2009-2-5", "2009-2--5", kBadFormatNotice},
    {"2009/12/24", "2009-/1-2/24", kBadFormatNotice},
    {"2009-12-4", "2009-12-4", kBadFormatNotice},
    // The calendar.
    {"2009-13-01", "2009-13-01", kNoSuchMonthNotice},
    {"2009-00-01", "2009-00-01", kNoSuchMonthNotice},
    {"2009-13-45", "2009-13-45", kNoSuchMonthNotice},  // one notice at most
    {"2009-02-29", "2009-02-29", kNoSuchDayNotice},
    {"3200-02-29", "3200-02-29", kNoSuchDayNotice},
    {"2009-04-31", "2009-04-31", kNoSuchDayNotice},
    {"2009-01-00", "2009-01-00", kNoSuchDayNotice},
    {"2009-01-32", "2009-01-32", kNoSuchDayNotice},
    {"2009-01--1", "2009-01--1", kNoSuchDayNotice},
};

TEST(NormalizeDateTest, NormalizesAndChecks) {
  for (const NormalizeCase& c : kNormalizeTable) {
    const NormalizedDate result = NormalizeDate(c.input);
    EXPECT_EQ(result.text, c.text) << c.input;
    EXPECT_EQ(result.notice, c.notice) << c.input;
    EXPECT_EQ(result.date, Named(c)) << c.input;
  }
}

struct ConversionCase {
  const char* input;
  const char* piece;
};

constexpr ConversionCase kConversionTable[] = {
    {"2009-ab-01", "ab"},
    {"abcd-01-01", "abcd"},  // the year is read before the month
    {"2009-1 -05", "1 "},
    {"2009-12-2x", "2x"},
};

TEST(NormalizeDateTest, ConversionFailureLeavesWithTheWholePiece) {
  for (const ConversionCase& c : kConversionTable) {
    try {
      NormalizeDate(c.input);
      ADD_FAILURE() << "no conversion failure for " << c.input;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(c.piece) + "' is not a valid integer value");
    }
  }
}

// What the writer writes, the reader reads back, for every year the reader
// takes: a negative year too, within the 10 characters.
TEST(CanonicalDateTextTest, ReadsBackForEveryYear) {
  for (std::int32_t year = -999; year <= 9999; ++year) {
    for (const CivilDate date : {CivilDate{year, 1, 1}, CivilDate{year, 12, 31}}) {
      const std::string text = CanonicalDateText(date);
      ASSERT_EQ(text.size(), 10U) << text;
      const NormalizedDate read = NormalizeDate(text);
      ASSERT_EQ(read.text, text);
      ASSERT_EQ(read.date, date) << text;
    }
  }
  EXPECT_EQ(CanonicalDateText({-1, 12, 31}), "-001-12-31");
  EXPECT_EQ(CanonicalDateText({-999, 1, 1}), "-999-01-01");
  EXPECT_EQ(CanonicalDateText({0, 3, 1}), "0000-03-01");
}

}  // namespace

}  // namespace kelvaro
