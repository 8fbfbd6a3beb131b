/*
 * Pins the exact text of a listing for a calendar with a missing year and mixed sources.
 */
#include "calendar_listing.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

TEST(CalendarListingTest, NamesTheYearsAndWhereEachCameFrom) {
  // 2011 is absent, so the first line splits into 2007-2010 and 2012; the file for 2009 splits the
  // earlier run into three source lines.
  const WorkCalendar calendar = {"cn",
                                 {{2007, {}, ""},
                                  {2008, {}, ""},
                                  {2009, {}, "/c/cn-2009.csv"},
                                  {2010, {}, ""},
                                  {2012, {}, "/c/2012.json"}},
                                 {}};
  EXPECT_EQ(CalendarListing(calendar),
            "cn 2007-2010, 2012\n"
            "  2007-2008 built in\n"
            "  2009 /c/cn-2009.csv\n"
            "  2010 built in\n"
            "  2012 /c/2012.json\n");
}

}  // namespace

}  // namespace kelvaro
