#include "date_move.h"

#include <gtest/gtest.h>

#include "calendar_set.h"
#include "civil_date.h"
#include "fixture_schedule.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

const WorkSchedule& China() {
  static const WorkSchedule schedule(*CalendarSet().Find(std::string(kDeadlineCalendar)),
                                     Weekend());
  return schedule;
}

// The Civil Code's periods, checked by hand against arts. 201-203 and the
// State Council's 2027 schedule.
TEST(DeadlineTest, EndsWhereTheCivilCodeSays) {
  struct Case {
    std::int64_t from;
    std::int64_t n;
    Move unit;
    std::int64_t end;
  };
  const Case cases[] = {
      // 02-12 is a day off of the Spring Festival, 02-13 a Saturday, and
      // Sunday 02-14 a make-up working day: the courts are open.
      {Day(2027, 1, 28), 15, Move::kDeadlineDays, Day(2027, 2, 14)},
      {Day(2027, 2, 4), 1, Move::kDeadlineDays, Day(2027, 2, 14)},
      // 10-01 to 10-07 off for National Day; 10-08 a Friday worked.
      {Day(2027, 9, 1), 1, Move::kDeadlineMonths, Day(2027, 10, 8)},
      {Day(2027, 9, 24), 7, Move::kDeadlineDays, Day(2027, 10, 8)},
      // The day of the last month with the start's number.
      {Day(2027, 1, 15), 1, Move::kDeadlineMonths, Day(2027, 2, 15)},
      {Day(2027, 3, 31), 1, Move::kDeadlineMonths, Day(2027, 4, 30)},
      // None: the month's last day, Sunday 2027-02-28, then Monday.
      {Day(2027, 1, 31), 1, Move::kDeadlineMonths, Day(2027, 3, 1)},
      {Day(2026, 2, 28), 1, Move::kDeadlineYears, Day(2027, 3, 1)},
      {Day(2024, 2, 29), 1, Move::kDeadlineYears, Day(2025, 2, 28)},
      // Months past a year's end, and back from December.
      {Day(2026, 12, 31), 2, Move::kDeadlineMonths, Day(2027, 3, 1)},
      {Day(2026, 11, 15), 14, Move::kDeadlineMonths, Day(2028, 1, 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CanonicalDateText(DateOfDayNumber(c.from)) + " + " + std::to_string(c.n));
    // 2028 may lack a schedule: its answer is the weekend's, which agrees.
    const Outcome end = Deadline(c.from, c.n, c.unit, China());
    EXPECT_EQ(end.value, c.end);
    EXPECT_NE(end.reason, Reason::kOutOfRange);
  }
}

TEST(DeadlineTest, YearsTheCalendarLacksAndThePastTheToolsYears) {
  // A last day in a year the calendar lacks: by the weekend, and that
  // year. Saturday 2101-01-01 moves to Monday.
  const Outcome lacking = Deadline(Day(2100, 12, 1), 1, Move::kDeadlineMonths, FixtureSchedule());
  EXPECT_EQ(lacking.reason, Reason::kYearsLacking);
  EXPECT_EQ(lacking.year, 2101);
  EXPECT_EQ(lacking.value, Day(2101, 1, 3));
  // A last day off whose next working day is the calendar's.
  EXPECT_EQ(Deadline(Day(2100, 2, 1), 7, Move::kDeadlineDays, FixtureSchedule()).value,
            Day(2100, 2, 13));
  // Known where the calendar covers the day.
  EXPECT_TRUE(Deadline(Day(2100, 2, 1), 7, Move::kDeadlineDays, FixtureSchedule()).Known());
  EXPECT_EQ(Deadline(Day(9999, 6, 1), 1, Move::kDeadlineYears, FixtureSchedule()).reason,
            Reason::kOutOfRange);
  EXPECT_EQ(MoveDate(Day(9999, 6, 1), 400, Move::kDeadlineDays, FixtureSchedule()).reason,
            Reason::kOutOfRange);
  EXPECT_EQ(MoveDate(Day(9999, 6, 1), kMaxPeriodYears + 1, Move::kDeadlineYears, FixtureSchedule())
                .reason,
            Reason::kOutOfRange);
}

TEST(MoveDateTest, MovesByDaysAndWorkdaysAsTheWalkAllows) {
  EXPECT_EQ(MoveDate(Day(2100, 2, 5), 1, Move::kWorkdays, FixtureSchedule()).value,
            Day(2100, 2, 13));
  EXPECT_EQ(MoveDate(Day(2100, 2, 5), -3, Move::kDays, FixtureSchedule()).value, Day(2100, 2, 2));
  EXPECT_EQ(MoveDate(Day(9999, 12, 31), 1, Move::kDays, FixtureSchedule()).reason,
            Reason::kOutOfRange);
  EXPECT_EQ(MoveDate(0, kMaxDaysMoved + 1, Move::kDays, FixtureSchedule()).reason,
            Reason::kOutOfRange);
  // A walk out of 9999 is out of range, not short of a year: no calendar
  // can have 10000.
  EXPECT_EQ(MoveDate(Day(9999, 12, 30), 5, Move::kWorkdays, FixtureSchedule()).reason,
            Reason::kOutOfRange);
}

TEST(PeriodTest, ReadsDaysMonthsAndYearsFromOne) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> n;
    Move unit;
  };
  const Case cases[] = {
      {"15", 15, Move::kDeadlineDays},
      {"15d", 15, Move::kDeadlineDays},
      {"2m", 2, Move::kDeadlineMonths},
      {"1y", 1, Move::kDeadlineYears},
      {"131988m", 131988, Move::kDeadlineMonths},
      {"10999y", 10999, Move::kDeadlineYears},
      {"0", std::nullopt, {}},
      {"-1d", std::nullopt, {}},
      {"+1", std::nullopt, {}},
      {"1w", std::nullopt, {}},
      {"d", std::nullopt, {}},
      {"", std::nullopt, {}},
      {"1 d", std::nullopt, {}},
      {"11000y", std::nullopt, {}},
      {"131989m", std::nullopt, {}},
      {"99999999999999999999", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Period> period = ParsePeriod(c.text);
    ASSERT_EQ(period.has_value(), c.n.has_value());
    if (!period) continue;
    EXPECT_EQ(period->n, *c.n);
    EXPECT_EQ(period->unit, c.unit);
  }
}

}  // namespace

}  // namespace kelvaro
