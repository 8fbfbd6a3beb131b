#include "work_schedule.h"

#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "walked_days.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t year, std::int32_t month, std::int32_t day) {
  return DayNumber({year, month, day});
}

// Two covered years, a gap, and one more: New Year taken early, a week off
// in spring with a Saturday worked, and a year with no changes.
WorkCalendar Fixture() {
  return {
      "fx",
      {{2100,
        {{Day(2099, 12, 31), true},
         {Day(2100, 1, 1), true},
         {Day(2100, 2, 8), true},
         {Day(2100, 2, 9), true},
         {Day(2100, 2, 13), false}},
        ""},
       {2101, {{Day(2101, 5, 3), true}}, ""},
       {2103, {}, ""}},
      {{2100, {{Day(2100, 2, 9), false}}, "night.csv"}}};  // on top: the 9th is worked after all
}

std::map<std::int64_t, bool> FixtureOff() {
  return {{Day(2099, 12, 31), true}, {Day(2100, 1, 1), true},   {Day(2100, 2, 8), true},
          {Day(2100, 2, 9), false},  {Day(2100, 2, 13), false}, {Day(2101, 5, 3), true}};
}

TEST(WorkScheduleTest, CountsAsAWalkOverEverySpanOfTheCoveredYears) {
  for (const char* list : {"sat,sun", "fri,sat"}) {
    SCOPED_TRACE(list);
    const Weekend weekend = *Weekend::Parse(list);
    const WorkSchedule schedule(Fixture(), weekend);
    const std::int64_t first = Day(2100, 1, 1);
    const std::int64_t last = Day(2102, 1, 1);
    const WalkedDays walk(first - 10, last + 10, FixtureOff(), weekend);
    for (std::int64_t a = first; a <= last; a += 3) {
      for (std::int64_t b = a; b <= last; ++b)
        ASSERT_EQ(schedule.WorkdaysIn(a, b).value, walk.In(a, b));
    }
    // Deadlines that stay within 2100.
    for (std::int64_t a = Day(2100, 2, 1); a <= Day(2100, 3, 1); ++a) {
      for (std::int64_t n = -15; n <= 15; ++n) {
        ASSERT_EQ(schedule.AddWorkdays(a, n).value, walk.Add(a, n)) << a << " " << n;
      }
    }
  }
}

// Deadlines as a walk finds them, day by day, stopping at the first day of
// a year the fixture does not cover (2099, 2102, 2104): the table's answer
// must be the walk's, from every kind of start, for every n.
TEST(WorkScheduleTest, DeadlinesAreTheWalksOverGapsAndEnds) {
  const WorkSchedule schedule(Fixture(), Weekend());
  const WalkedDays walk(Day(2097, 1, 1), Day(2106, 1, 1), FixtureOff());
  const auto covered = [](std::int64_t day) {
    const std::int32_t year = DateOfDayNumber(day).year;
    return year == 2100 || year == 2101 || year == 2103;
  };
  for (std::int64_t from = Day(2099, 12, 20); from <= Day(2104, 1, 10); from += 5) {
    for (std::int64_t n = -800; n <= 800; n += n > -20 && n < 20 ? 1 : 37) {
      std::int64_t day = from;
      std::optional<std::int32_t> lacking;
      for (std::int64_t counted = 0; counted != n && !lacking;) {
        day += n > 0 ? 1 : -1;
        if (!covered(day)) lacking = DateOfDayNumber(day).year;
        if (walk.In(day, day + 1) == 1) counted += n > 0 ? 1 : -1;
      }
      const CalendarAnswer answer = schedule.AddWorkdays(from, n);
      if (lacking) {
        ASSERT_EQ(answer.unknown_years, (std::vector<YearRun>{{*lacking, *lacking}}))
            << from << " " << n;
      } else {
        ASSERT_EQ(answer.value, day) << from << " " << n;
      }
    }
  }
}

// A run of covered years longer than a segment (1700-2600: three, cut at
// 2100 and 2500), a day off and a worked Saturday in each year, more in the
// middle: counts and deadlines across the cuts are the walk's.
TEST(WorkScheduleTest, ARunOfManyYearsCountsAcrossItsSegments) {
  WorkCalendar calendar{"long", {}, {}};
  std::map<std::int64_t, bool> off;
  for (std::int32_t year = 1700; year <= 2600; ++year) {
    CalendarYear& covered = calendar.years.emplace_back();
    covered.year = year;
    for (std::int32_t month = 1; month <= (year >= 2100 && year < 2500 ? 12 : 1); ++month) {
      const std::int64_t day_off = Day(year, month, 3);
      const std::int64_t worked = day_off + 6 - Weekday(day_off);  // a Saturday after it
      for (const auto& [day, is_off] : {std::pair{day_off, true}, std::pair{worked, false}}) {
        covered.days.push_back({day, is_off});
        off[day] = is_off;
      }
    }
  }
  const WorkSchedule schedule(calendar, Weekend());
  // Wide enough for a walk of 250,000 working days from any cut.
  const WalkedDays walk(Day(700, 1, 1), Day(3600, 1, 1), off);
  const std::int64_t cuts[] = {Day(1700, 1, 1), Day(2100, 1, 1), Day(2500, 1, 1), Day(2601, 1, 1)};
  for (const std::int64_t a : cuts) {
    for (const std::int64_t b : cuts) {
      for (const std::int64_t da : {-1, 0, 1, 40}) {
        for (const std::int64_t db : {-40, -1, 0, 1}) {
          const std::int64_t first = a + da;
          const std::int64_t last = b + db;
          if (first < cuts[0] || last > cuts[3] || last < first) continue;
          ASSERT_EQ(schedule.WorkdaysIn(first, last).value, walk.In(first, last))
              << first << " " << last;
        }
      }
    }
  }
  // Deadlines from each side of each cut, a few days to past the run's ends.
  for (const std::int64_t cut : cuts) {
    for (const std::int64_t from : {cut - 2, cut, cut + 3}) {
      for (const std::int64_t n : {1, -1, 5, -5, 300, -300, 120000, -120000, 250000, -250000}) {
        const CalendarAnswer answer = schedule.AddWorkdays(from, n);
        if (from < cuts[0] || from >= cuts[3]) continue;
        const std::int64_t walked = walk.Add(from, n);
        if (walked < cuts[0] || walked >= cuts[3]) {
          const std::int32_t lacking = n > 0 ? 2601 : 1699;
          ASSERT_EQ(answer.unknown_years, (std::vector<YearRun>{{lacking, lacking}}))
              << from << " " << n;
        } else {
          ASSERT_EQ(answer.value, walked) << from << " " << n;
        }
      }
    }
  }
  EXPECT_EQ(schedule.AddWorkdays(Day(1800, 6, 1), 500000).unknown_years,
            (std::vector<YearRun>{{2601, 2601}}));
  EXPECT_EQ(schedule.AddWorkdays(Day(2400, 6, 1), -500000).unknown_years,
            (std::vector<YearRun>{{1699, 1699}}));
  for (const std::int64_t day : {Day(1700, 1, 3), Day(2300, 5, 3), Day(2600, 1, 4)})
    EXPECT_EQ(schedule.IsWorkday(day), walk.In(day, day + 1) == 1);
}

// Threads that ask a fresh schedule at once, each for the first time, build
// its segments' and statutory tables as they go, and all get the answers
// one thread asking alone gets.
TEST(WorkScheduleTest, ThreadsAskingAtOnceGetTheAnswersOfOne) {
  WorkCalendar calendar{"long", {}, {}};
  calendar.law = HolidayLaw::kChina;
  // The main segment, 1950-2100 (the most changed days), where the rest
  // days have a table; then 2102-2700 in two segments.
  for (std::int32_t year = 1950; year <= 2700; ++year) {
    if (year == 2101) continue;
    CalendarYear& covered = calendar.years.emplace_back();
    covered.year = year;
    covered.days.push_back({Day(year, 5, 1), true});
    covered.days.push_back({Day(year, 10, 1), year % 3 == 0});  // some years work the law's day
    for (std::int32_t month = 6; month <= 9 && year <= 2100; ++month) {
      covered.days.push_back({Day(year, month, 8), true});
    }
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (std::int32_t year = 1950; year < 2690; year += 7) {
    spans.emplace_back(Day(year, 3, 1), Day(year + 1 + year % 5, 11, 2));
  }
  const auto answers = [&](const WorkSchedule& schedule) {
    std::vector<std::int64_t> all;
    for (const auto& [first, last] : spans) {
      std::int64_t statutory = -1;
      std::int64_t rest = -1;
      schedule.StatutoryDaysIn(first, last, statutory);
      schedule.FirstRunRestDaysIn(first, last, rest);
      all.insert(all.end(), {schedule.WorkdaysIn(first, last).value.value_or(-1), statutory, rest,
                             schedule.AddWorkdays(first, 300).value.value_or(-1)});
    }
    return all;
  };
  const std::vector<std::int64_t> alone = answers(WorkSchedule(calendar, Weekend()));
  // Each kind of answer is given somewhere.
  for (std::size_t kind = 0; kind < 4; ++kind) {
    bool given = false;
    for (std::size_t i = kind; i < alone.size(); i += 4) given |= alone[i] > 0;
    ASSERT_TRUE(given) << kind;
  }
  const WorkSchedule shared(calendar, Weekend());
  std::latch start(4);
  std::vector<std::vector<std::int64_t>> got(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < got.size(); ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      got[t] = answers(shared);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::int64_t>& each : got) EXPECT_EQ(each, alone);
}

struct UnknownCase {
  CivilDate first;
  CivilDate last;
  std::vector<YearRun> unknown;
};

const UnknownCase kUnknownTable[] = {
    {{2100, 1, 1}, {2102, 1, 1}, {}},  // the last day counted is in 2101
    {{2100, 1, 1}, {2102, 1, 2}, {{2102, 2102}}},
    {{2099, 12, 31}, {2100, 1, 5}, {{2099, 2099}}},
    {{2097, 6, 1}, {2104, 1, 2}, {{2097, 2099}, {2102, 2102}, {2104, 2104}}},
    {{2103, 1, 1}, {2104, 1, 1}, {}},
    {{-999, 1, 1}, {9999, 1, 1}, {{-999, 2099}, {2102, 2102}, {2104, 9998}}},
};

TEST(WorkScheduleTest, NamesTheYearsItCannotKnowAsRuns) {
  const WorkSchedule schedule(Fixture(), Weekend());
  for (const UnknownCase& c : kUnknownTable) {
    const CalendarAnswer answer = schedule.WorkdaysIn(DayNumber(c.first), DayNumber(c.last));
    EXPECT_EQ(answer.unknown_years, c.unknown) << c.first.year << " " << c.last.year;
    EXPECT_EQ(answer.value.has_value(), c.unknown.empty());
  }
  EXPECT_EQ(schedule.AddWorkdays(Day(2101, 12, 20), 15).unknown_years,
            (std::vector<YearRun>{{2102, 2102}}));
  EXPECT_EQ(schedule.AddWorkdays(Day(2100, 1, 20), -30).unknown_years,
            (std::vector<YearRun>{{2099, 2099}}));
  EXPECT_EQ(schedule.AddWorkdays(Day(2099, 6, 1), 0).value, Day(2099, 6, 1));
  EXPECT_EQ(schedule.CalendarName(), "fx");
}

TEST(WorkScheduleTest, ACalendarWithNoYearsKnowsNone) {
  const WorkSchedule schedule(WorkCalendar{"empty", {}, {}}, Weekend());
  EXPECT_EQ(schedule.WorkdaysIn(Day(2100, 1, 1), Day(2100, 1, 2)).unknown_years,
            (std::vector<YearRun>{{2100, 2100}}));
  EXPECT_EQ(schedule.WorkdaysIn(Day(2100, 1, 1), Day(2100, 1, 1)).value, 0);
}

TEST(YearsTextTest, JoinsRunsOfYears) {
  EXPECT_EQ(YearsText({{2027, 2027}}), "2027年");
  EXPECT_EQ(YearsText({{2005, 2006}}), "2005–2006年");
  EXPECT_EQ(YearsText({{2004, 2006}, {2027, 2027}}), "2004–2006年、2027年");
  EXPECT_EQ(YearsText({}), "");
  EXPECT_EQ(YearRuns({2004, 2005, 2006, 2027}), (std::vector<YearRun>{{2004, 2006}, {2027, 2027}}));
  EXPECT_EQ(YearRunsText({{2004, 2006}, {2027, 2027}}), "2004-2006, 2027");
}

}  // namespace

}  // namespace kelvaro
