#include "gregorian.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvaro {

namespace {

// The tool's day number of Gregorian day z, or nothing.
std::optional<std::int64_t> DayOf(std::int64_t z) {
  const std::int64_t day = DayNumberOfGregorian(z);
  if (day == kNoDay) return std::nullopt;
  return day;
}

// The constants are the dates they name.
TEST(GregorianTest, TheSharedRangeIsWhereTheCalendarsAgree) {
  EXPECT_EQ(GregorianDayOf(1970, 1, 1), 0);
  EXPECT_EQ(GregorianDayOf(0, 3, 1), kSameFrom);
  EXPECT_EQ(GregorianDayOf(3200, 2, 29), kSameTo);
  EXPECT_EQ(DayNumber({1970, 1, 1}), kToDayNumber);
  EXPECT_EQ(*DayOf(kSameFrom), DayNumber({0, 3, 1}));
  EXPECT_EQ(*DayOf(kSameTo - 1), DayNumber({3200, 2, 28}));
}

struct MappingCase {
  CivilDate date;  // a date both calendars have
};

// A date keeps its label both ways, inside the shared range and outside it,
// where the counts differ (a Gregorian leap year 0, 3200, 6400).
TEST(GregorianTest, DatesKeepTheirLabelsBothWays) {
  const MappingCase table[] = {
      {{-999, 1, 1}},   {{-1, 12, 31}},  {{0, 1, 1}},    {{0, 2, 28}},   {{0, 3, 1}},
      {{2009, 12, 24}}, {{3200, 2, 28}}, {{3200, 3, 1}}, {{6400, 3, 1}}, {{9999, 12, 31}},
  };
  for (const MappingCase& c : table) {
    SCOPED_TRACE(c.date.year);
    const std::int64_t z = GregorianDayOf(c.date.year, static_cast<unsigned>(c.date.month),
                                          static_cast<unsigned>(c.date.day));
    EXPECT_EQ(GregorianDateOf(z), c.date);
    EXPECT_EQ(DayOf(z), DayNumber(c.date));
    EXPECT_EQ(GregorianDayOfDayNumber(DayNumber(c.date)), z);
  }
}

TEST(GregorianTest, TheLeapDaysOfYearsDivisibleBy3200AreNotTheTools) {
  for (const std::int64_t year : {3200, 6400, 0}) {
    EXPECT_FALSE(DayOf(GregorianDayOf(year, 2, 29))) << year;
  }
  EXPECT_TRUE(DayOf(GregorianDayOf(2000, 2, 29)));
}

// Every day from -999 to 9999 round-trips, and the days step by one.
TEST(GregorianTest, EveryDayOfTheToolsYearsRoundTrips) {
  const std::int64_t from = GregorianDayOf(-999, 1, 1);
  const std::int64_t to = GregorianDayOf(10000, 1, 1);
  std::int64_t previous = *DayOf(from) - 1;
  for (std::int64_t z = from; z < to; ++z) {
    const std::optional<std::int64_t> day = DayOf(z);
    if (!day) continue;  // a Gregorian 29 February the tool lacks
    ASSERT_EQ(*day, previous + 1) << z;
    ASSERT_EQ(GregorianDayOfDayNumber(*day), z);
    previous = *day;
  }
}

}  // namespace

}  // namespace kelvaro
