#include "day_kind.h"

#include <gtest/gtest.h>

#include "calendar_set.h"
#include "civil_date.h"
#include "day_span.h"

namespace kelvaro {

namespace {

std::int64_t Day(std::int32_t y, int m, int d) { return DayNumber({y, m, d}); }

struct Schedules {
  CalendarSet set;
  Schedules() { set.Add({{"acme.csv", "acme", {{2027, {{Day(2027, 2, 6), false}}, "acme.csv"}}}}); }
  WorkSchedule Of(const char* name) const { return WorkSchedule(*set.Find(name), Weekend()); }
  // cn's days under another name and law: whether a calendar keeps the
  // law's days is its own property, not its name's.
  WorkSchedule Renamed(const char* name, HolidayLaw law) const {
    WorkCalendar calendar = *set.Find("cn");
    calendar.name = name;
    calendar.law = law;
    return WorkSchedule(calendar, Weekend());
  }
};

TEST(DayKindTest, TellsWorkingStatutoryAndRestDaysApart) {
  const Schedules schedules;
  const WorkSchedule cn = schedules.Of("cn");
  const WorkSchedule xshg = schedules.Of("xshg");
  const WorkSchedule stacked = schedules.Of("cn+acme");
  const WorkSchedule acme = schedules.Of("acme");
  const WorkSchedule szse = schedules.Renamed("szse", HolidayLaw::kChina);
  const WorkSchedule lawless = schedules.Renamed("cn", HolidayLaw::kNone);
  const std::optional<DayKind> unknown;
  const struct {
    CivilDate date;
    const WorkSchedule* schedule;
    std::optional<DayKind> kind;
    bool makeup;
    const char* holiday;
  } days[] = {
      {{2027, 2, 5}, &cn, DayKind::kStatutory, false, "春节"},  // 除夕, 腊月廿九
      {{2027, 2, 9}, &cn, DayKind::kRest, false, nullptr},      // 正月初四
      {{2027, 2, 14}, &cn, DayKind::kWorkday, true, nullptr},   // a Sunday worked
      {{2027, 2, 15}, &cn, DayKind::kWorkday, false, nullptr},
      {{2027, 2, 14}, &xshg, DayKind::kRest, false, nullptr},  // no trading on a make-up day
      {{2027, 2, 8}, &xshg, DayKind::kStatutory, false, "春节"},
      // 除夕 2024: the exchanges' own closure, a working day by the schedule.
      {{2024, 2, 9}, &xshg, DayKind::kRest, false, nullptr},
      {{2024, 2, 9}, &cn, DayKind::kWorkday, false, nullptr},
      {{2027, 2, 6}, &stacked, DayKind::kWorkday, true, nullptr},  // acme works 初一
      {{2027, 2, 7}, &stacked, DayKind::kStatutory, false, "春节"},
      {{2027, 2, 7}, &acme, DayKind::kRest, false, nullptr},  // keeps no law's days
      {{2027, 2, 7}, &szse, DayKind::kStatutory, false, "春节"},
      {{2027, 2, 7}, &lawless, DayKind::kRest, false, nullptr},
      // 2100, a year no schedule will cover soon: the law's days alone.
      {{2100, 10, 1}, &cn, DayKind::kStatutory, false, "国庆节"},
      {{2100, 10, 5}, &cn, unknown, false, nullptr},
  };
  for (const auto& d : days) {
    const DayByCalendar day = DayOf(DayNumber(d.date), *d.schedule);
    SCOPED_TRACE(std::to_string(d.date.year) + "-" + std::to_string(d.date.month) + "-" +
                 std::to_string(d.date.day) + " by " + d.schedule->CalendarName());
    EXPECT_EQ(day.kind, d.kind);
    EXPECT_EQ(day.makeup, d.makeup);
    if (d.holiday == nullptr) {
      EXPECT_EQ(day.statutory, nullptr);
    } else {
      ASSERT_NE(day.statutory, nullptr);
      EXPECT_EQ(day.statutory->name, d.holiday);
    }
  }
}

// Every face words a day from here: a kind's key and label, and a make-up
// day's holiday before 补班.
TEST(DayKindTest, AKindAndAHolidayAreWordedOnce) {
  const struct {
    std::optional<DayKind> kind;
    const char* key;
    const char* label;
  } kinds[] = {{DayKind::kWorkday, "workday", "工作日"},
               {DayKind::kRest, "rest", "休息日"},
               {DayKind::kStatutory, "statutory", "法定节假日"},
               {std::nullopt, nullptr, "未知"}};
  for (const auto& k : kinds) {
    EXPECT_EQ(DayKindLabel(k.kind), k.label);
    if (k.kind) {
      EXPECT_EQ(DayKindName(*k.kind), k.key);
    }
  }
  const struct {
    std::string_view holiday;
    bool makeup;
    const char* text;
  } holidays[] = {
      {"春节", false, "春节"}, {"春节", true, "春节补班"}, {"", true, "补班"}, {"", false, ""}};
  for (const auto& h : holidays) {
    DayByCalendar day;
    day.makeup = h.makeup;
    day.holiday = h.holiday;
    EXPECT_EQ(HolidayText(day), h.text) << h.text;
  }
}

TEST(DayKindTest, SpansCountStatutoryAndRestDaysBesideWorkingDays) {
  const Schedules schedules;
  const WorkSchedule cn = schedules.Of("cn");
  // 2027's Spring Festival, 5 to 14 February: 除夕 and 初一-初三 statutory,
  // 初四-初八 rest, the Sunday 14th worked.
  const DaySpan festival(Day(2027, 2, 5), Day(2027, 2, 15), cn);
  EXPECT_EQ(festival.StatutoryDays().value, 4);
  EXPECT_EQ(festival.RestDays().value, 5);
  EXPECT_EQ(festival.Workdays().value, 1);
  EXPECT_EQ(DaySpan(Day(2027, 1, 1), Day(2028, 1, 1), cn).StatutoryDays().value, 13);
  EXPECT_EQ(DaySpan(Day(2027, 12, 31), Day(2027, 12, 31), cn, true).StatutoryDays().value, 0);
  // A year the calendar lacks: the law's days are known, the rest are not.
  const DaySpan later(Day(2100, 1, 1), Day(2101, 1, 1), cn);
  EXPECT_EQ(later.StatutoryDays().value, 13);
  EXPECT_TRUE(later.StatutoryDays().Known());
  EXPECT_FALSE(later.RestDays().Known());
  EXPECT_EQ(later.RestDays().reason, Reason::kYearsLacking);
  // Before 1950 the law's days are not known, which a file for the years
  // the calendar lacks would not change.
  const DaySpan before_law(Day(1949, 12, 1), Day(1950, 2, 1), cn);
  EXPECT_FALSE(before_law.StatutoryDays().Known());
  EXPECT_FALSE(before_law.RestDays().Known());
  EXPECT_EQ(before_law.RestDays().reason, Reason::kStatutoryUnknown);
}

// The counts come from prefix tables (per block, per day, of rest days over
// the covered run); a walk of each day's kind is their oracle, for spans
// across the years cn covers and past them, ending in every part of a
// 256-day block.
TEST(DayKindTest, SpanCountsAgreeWithAWalkOfTheDays) {
  const Schedules schedules;
  for (const char* name : {"cn", "xshg", "cn+acme"}) {
    const WorkSchedule schedule = schedules.Of(name);
    for (std::int64_t first = Day(2006, 12, 1); first < Day(2028, 2, 1); first += 97) {
      for (const std::int64_t length : {0, 1, 13, 255, 256, 700}) {
        const DaySpan span(first, first + length, schedule);
        std::int64_t statutory = 0;
        std::int64_t rest = 0;
        bool known = true;
        for (std::int64_t day = first; day < first + length; ++day) {
          const std::optional<DayKind> kind = DayOf(day, schedule).kind;
          known &= kind.has_value();
          statutory += kind == DayKind::kStatutory ? 1 : 0;
          rest += kind == DayKind::kRest ? 1 : 0;
        }
        EXPECT_EQ(span.StatutoryDays().value, statutory) << name << " " << first << "+" << length;
        EXPECT_EQ(span.RestDays().Known(), known) << name << " " << first << "+" << length;
        if (known) {
          EXPECT_EQ(span.RestDays().value, rest) << name << " " << first << "+" << length;
        }
      }
    }
  }
}

// A count's table (CountTable) answers every span in it as Count does, and
// the calendars with statutory days have one for each count.
TEST(DayKindTest, CountTablesAnswerAsTheCounts) {
  const Schedules schedules;
  for (const char* name : {"cn", "xshg", "cn+acme"}) {
    const WorkSchedule schedule = schedules.Of(name);
    for (const SpanCount count :
         {SpanCount::kWorkdays, SpanCount::kStatutoryDays, SpanCount::kRestDays}) {
      const WorkSchedule::PrefixTable table = CountTable(count, schedule);
      ASSERT_NE(table.before, nullptr) << name;
      ASSERT_EQ(table.from, Day(2007, 1, 1));
      for (std::int64_t first = table.from; first <= table.to; first += 89) {
        for (const std::int64_t length : {0, 1, 40, 400, 3000}) {
          const std::int64_t last = std::min(first + length, table.to);
          EXPECT_EQ(table.before[last - table.from] - table.before[first - table.from],
                    DaySpan(first, last, schedule).Count(count).value)
              << name << " " << first << "+" << length;
        }
      }
    }
  }
  // A calendar without the law's days has a table of working days alone.
  const WorkSchedule plain = schedules.Renamed("plain", HolidayLaw::kNone);
  EXPECT_NE(CountTable(SpanCount::kWorkdays, plain).before, nullptr);
  EXPECT_EQ(CountTable(SpanCount::kRestDays, plain).before, nullptr);
  EXPECT_EQ(CountTable(SpanCount::kDays, plain).before, nullptr);
}

// The tables' answer is DayOf's on every day, within the tables and past
// them, for calendars with and without the law's days and a calendar on top.
TEST(DayKindTest, KindOfIsDayOfsKind) {
  const Schedules schedules;
  for (const WorkSchedule& schedule :
       {schedules.Of("cn"), schedules.Of("xshg"), schedules.Of("cn+acme"),
        schedules.Renamed("plain", HolidayLaw::kNone), WorkSchedule(Weekend())}) {
    for (std::int64_t day = Day(1949, 12, 25); day < Day(2030, 1, 10); ++day) {
      ASSERT_EQ(KindOf(day, schedule), DayOf(day, schedule).kind)
          << schedule.CalendarName() << " " << day;
    }
  }
}

}  // namespace

}  // namespace kelvaro
