#include "call_site.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "file_problem.h"
#include "gregorian.h"
#include "messages.h"

namespace kelvaro {

namespace {

// PostgreSQL's date y-m-d, in its proleptic Gregorian calendar.
PgDate Pg(std::int64_t y, unsigned m, unsigned d) {
  return static_cast<PgDate>(GregorianDayOf(y, m, d) - GregorianDayOf(2000, 1, 1));
}

// Working days by `calendar`'s rules, as a row of workdays() counts them.
Counted Workdays(CallSite& site, PgDate start, PgDate end, std::string_view calendar = "cn",
                 std::string_view unknown = "raise") {
  Rules rules;
  if (!site.Read({calendar, "sat,sun", unknown}, rules)) return {.ok = false};
  return site.Count(start, end, false, SpanCount::kWorkdays, rules);
}

TEST(CallSiteTest, MapsDatesByTheirLabelsAndRefusesWhatKelvaroLacks) {
  struct Case {
    PgDate start;
    PgDate end;
    std::int64_t days;  // -1: refused
    std::string message;
  };
  const Case cases[] = {
      // Past 3200-02-28 PostgreSQL counts a day Kelvaro does not have.
      {Pg(3200, 2, 28), Pg(3200, 3, 1), 1, ""},
      {Pg(-999, 1, 1), Pg(-999, 1, 2), 1, ""},
      {Pg(9999, 12, 31), Pg(9999, 12, 31), 0, ""},
      {Pg(3200, 2, 29), Pg(3200, 3, 1), -1, "start 3200-02-29 is not a day of Kelvaro's calendar"},
      {Pg(0, 2, 29), Pg(0, 3, 1), -1, "start 0001-02-29 BC is not a day of Kelvaro's calendar"},
      {Pg(-1000, 12, 31), Pg(0, 1, 1), -1,
       "start 1001-12-31 BC lies " + std::string(kOutsideToolYears)},
      {Pg(2027, 1, 1), Pg(10000, 1, 1), -1,
       "end 10000-01-01 lies " + std::string(kOutsideToolYears)},
      {INT_MAX, Pg(2027, 1, 1), -1, "start is infinity, which Kelvaro does not count"},
      {Pg(2027, 1, 1), INT_MIN, -1, "end is -infinity, which Kelvaro does not count"},
  };
  CallSite site;
  for (const Case& c : cases) {
    const Counted counted = site.Days(c.start, c.end, false);
    if (c.days >= 0) {
      EXPECT_TRUE(counted.ok) << c.start;
      EXPECT_EQ(counted.value, c.days) << c.start;
    } else {
      EXPECT_FALSE(counted.ok) << c.message;
      EXPECT_EQ(site.Error().message, c.message);
      EXPECT_EQ(site.Error().sqlstate, kDateOutOfRange);
    }
  }
}

TEST(CallSiteTest, TheTableReplacesABuiltInYearWholeAndStacksANewCalendar) {
  CallSite site;
  ASSERT_TRUE(site.Load({}, {}));
  const Counted built_in = Workdays(site, Pg(2027, 1, 1), Pg(2028, 1, 1));
  ASSERT_TRUE(built_in.ok);
  EXPECT_EQ(built_in.value, 248);

  // A later statement sees a row for cn's 2027 and another calendar's day;
  // the rules kept for the call site are read again.
  Rules fixed;
  ASSERT_TRUE(site.Read({"cn", "sat,sun"}, fixed));
  site.Fix(fixed);
  const std::vector<CalendarTableRow> rows = {{"cn", Pg(2027, 10, 1), true, "国庆节"},
                                              {"acme", Pg(2027, 10, 4), true, ""}};
  EXPECT_TRUE(site.Stale({.command = 1}));
  ASSERT_TRUE(site.Load(rows, {.command = 1}));
  EXPECT_FALSE(site.Stale({.command = 1}));
  EXPECT_EQ(site.Fixed(), nullptr);
  EXPECT_EQ(Workdays(site, Pg(2027, 1, 1), Pg(2028, 1, 1)).value, 260);
  EXPECT_EQ(Workdays(site, Pg(2027, 1, 1), Pg(2028, 1, 1), "CN+Acme").value, 259);
}

// A call reads the rows of the calendars it names, those named before in
// the statement with them, and all of them only for the listing.
TEST(CallSiteTest, ReadsTheRowsOfTheCalendarsNamed) {
  using Names = std::vector<std::string>;
  CallSite site;
  const TableKey first{.command = 1};
  EXPECT_TRUE(site.Stale(first, "cn"));
  ASSERT_NE(site.Wanted(), nullptr);
  EXPECT_EQ(*site.Wanted(), Names{"cn"});
  ASSERT_TRUE(site.Load({}, first));
  EXPECT_FALSE(site.Stale(first, "cn"));
  EXPECT_TRUE(site.Stale(first, "CN+Acme"));
  EXPECT_EQ(*site.Wanted(), (Names{"cn", "acme"}));
  ASSERT_TRUE(site.Load({}, first));
  EXPECT_FALSE(site.Stale(first, "acme"));
  EXPECT_TRUE(site.Stale(first, std::nullopt));
  EXPECT_EQ(site.Wanted(), nullptr);
  ASSERT_TRUE(site.Load({}, first));
  EXPECT_FALSE(site.Stale(first, "xshg"));
  // Another statement starts afresh.
  EXPECT_TRUE(site.Stale({.command = 2}, "acme"));
  EXPECT_EQ(*site.Wanted(), Names{"acme"});
}

TEST(CallSiteTest, ASpanIntoYearsTheCalendarLacksIsRefusedCountedByTheWeekendOrNull) {
  CallSite site;
  ASSERT_TRUE(site.Load({}, {}));
  // 2100: a year no schedule will cover soon. Three weeks of it.
  const PgDate start = Pg(2100, 1, 4);
  const PgDate end = Pg(2100, 1, 25);
  const Counted raised = Workdays(site, start, end);
  EXPECT_FALSE(raised.ok);
  EXPECT_EQ(site.Error().message, "calendar cn has no schedule for 2100");
  EXPECT_EQ(site.Error().sqlstate, kYearsLacking);
  EXPECT_EQ(Workdays(site, start, end, "cn", "weekend").value, 15);
  EXPECT_TRUE(Workdays(site, start, end, "cn", "null").null);
  // Counted back, as end - start.
  EXPECT_EQ(Workdays(site, end, start, "cn", "weekend").value, -15);
}

TEST(CallSiteTest, RefusesRulesItCannotRead) {
  CallSite site;
  ASSERT_TRUE(site.Load({}, {}));
  struct Case {
    RuleArguments rules;
    std::string message;
  };
  const Case cases[] = {
      {{"no-such-calendar", "sat,sun"}, "no calendar no-such-calendar"},
      {{"cn", "sat,sun,xyz"}, "invalid weekend \"sat,sun,xyz\""},
      {{"cn", "sat,sun", "skip"}, "invalid unknown \"skip\""},
  };
  for (const Case& c : cases) {
    Rules rules;
    EXPECT_FALSE(site.Read(c.rules, rules));
    EXPECT_EQ(site.Error().message, c.message);
    EXPECT_EQ(site.Error().sqlstate, kInvalidParameter);
  }
  // A row of a day Kelvaro's calendar lacks cannot be loaded.
  EXPECT_FALSE(site.Load(std::vector<CalendarTableRow>{{"acme", Pg(3200, 2, 29), true, ""}}, {}));
  EXPECT_EQ(site.Error().message,
            "kelvaro.calendar_day: 3200-02-29 of calendar acme is not a day of Kelvaro's calendar");
}

TEST(CallSiteTest, ReadsAYearOfHolidayCnJsonWithItsNewYearHoliday) {
  CallSite site;
  ASSERT_TRUE(site.ReadYear(R"({"year": 2008, "days": [
      {"name": "元旦", "date": "2007-12-30", "isOffDay": true},
      {"name": "元旦", "date": "2008-01-01", "isOffDay": true}]})",
                            "CN"));
  const CallSite::LoadedYear& year = site.Loaded();
  EXPECT_EQ(year.calendar, "cn");
  EXPECT_EQ(year.year, 2008);
  EXPECT_EQ(year.first, Pg(2007, 12, 25));
  EXPECT_EQ(year.last, Pg(2008, 12, 31));
  ASSERT_EQ(year.days.size(), 2U);
  EXPECT_EQ(year.days[0].day, Pg(2007, 12, 30));
  EXPECT_EQ(year.days[0].name, "元旦");

  EXPECT_FALSE(site.ReadYear(R"({"year": 2029, "days": []})", "cn"));
  EXPECT_EQ(site.Error().message, "kelvaro.load_calendar: no days in it");
  EXPECT_FALSE(site.ReadYear(R"({"year": 2029, "days": []})", "a-b"));
  EXPECT_EQ(site.Error().message, "invalid calendar name \"a-b\"");
  // Refused before a byte of it is parsed, as kelvaro-count refuses a file.
  EXPECT_FALSE(site.ReadYear(std::string(kMaxCalendarFileBytes + 1, ' '), "cn"));
  EXPECT_EQ(site.Error().message.rfind("kelvaro.load_calendar: larger than ", 0), 0U)
      << site.Error().message;
}

// PostgreSQL asked to end the query: the long loops stop and the call
// answers kQueryCanceled, for the glue to end it PostgreSQL's way.
bool cancel = false;
bool Cancel() { return cancel; }

TEST(CallSiteTest, AQueryAskedToEndStopsItsLongLoops) {
  std::vector<CalendarTableRow> rows;
  for (PgDate day = Pg(2100, 1, 1); day < Pg(2130, 1, 1); ++day)
    rows.push_back({"big", day, true, ""});
  std::string json = R"({"year": 2100, "papers": [)";
  for (int i = 0; i < 20000; ++i) json += "[],";
  json += R"([]], "days": []})";
  CallSite site(&Cancel);
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    cancel = asked;
    const bool loaded = site.Load(rows, {.command = 1});
    EXPECT_EQ(loaded, !asked);
    site.ReadYear(json, "cn");
    EXPECT_EQ(site.Error().sqlstate, asked ? kQueryCanceled : kInvalidParameter);
  }
  EXPECT_EQ(Workdays(site, Pg(2100, 1, 1), Pg(2101, 1, 1), "big").value, 0);
}

}  // namespace

}  // namespace kelvaro
