#include "outcome.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

// The one policy every face applies: what each outcome gives.
TEST(OutcomeTest, GiveAppliesThePolicyForLackingYears) {
  struct Case {
    Outcome outcome;
    Lacking lacking;
    Given given;
    Reason error;  // ErrorReason, where kError
  };
  const Outcome known{5};
  const Outcome lacking{5, Reason::kYearsLacking, 2101};
  const Outcome no_stand_in{kNoStandIn, Reason::kYearsLacking, 10000};
  const Outcome statutory{0, Reason::kStatutoryUnknown};
  const Outcome out_of_range{0, Reason::kOutOfRange};
  const Case cases[] = {
      {known, Lacking::kRaise, Given::kValue, {}},
      {known, Lacking::kNull, Given::kValue, {}},
      {lacking, Lacking::kRaise, Given::kError, Reason::kYearsLacking},
      {lacking, Lacking::kWeekend, Given::kValue, {}},
      {lacking, Lacking::kNull, Given::kNull, {}},
      {no_stand_in, Lacking::kRaise, Given::kError, Reason::kYearsLacking},
      {no_stand_in, Lacking::kWeekend, Given::kError, Reason::kOutOfRange},
      {no_stand_in, Lacking::kNull, Given::kNull, {}},
      {statutory, Lacking::kWeekend, Given::kError, Reason::kStatutoryUnknown},
      {statutory, Lacking::kNull, Given::kNull, {}},
      {out_of_range, Lacking::kNull, Given::kError, Reason::kOutOfRange},
      {out_of_range, Lacking::kWeekend, Given::kError, Reason::kOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome.reason) * 10 + static_cast<int>(c.lacking));
    EXPECT_EQ(Give(c.outcome, c.lacking), c.given);
    if (c.given == Given::kError) {
      EXPECT_EQ(ErrorReason(c.outcome, c.lacking), c.error);
    }
  }
}

TEST(OutcomeTest, ParsesThePolicysNames) {
  EXPECT_EQ(ParseLacking("raise"), Lacking::kRaise);
  EXPECT_EQ(ParseLacking("weekend"), Lacking::kWeekend);
  EXPECT_EQ(ParseLacking("null"), Lacking::kNull);
  EXPECT_EQ(ParseLacking("Null"), std::nullopt);
  EXPECT_EQ(ParseLacking(""), std::nullopt);
}

}  // namespace

}  // namespace kelvaro
