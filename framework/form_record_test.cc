/*
 * Checks fragments of one record, covering values that only the plan derives, such as the client
 * size, beside plain description fields.
 */
#include "form_record.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

TEST(FormRecordTest, CarriesThePlanNotJustTheDescription) {
  using enum ComponentKind;
  constexpr ComponentDescription kComponents[] = {
      {.kind = kLabel, .name = "Caption", .focus_control = "Field"},
      {.kind = kEdit, .name = "Field", .tab_order = 0, .max_length = 10},
  };
  // The temporary description and plan last until this statement ends, and the returned string
  // owns its text.
  const std::string record = FormRecord(FormPlan(
      FormDescription{.name = "Form", .bounds = {1, 2, 210, 195}, .components = kComponents}));
  // Field has index 1, hence the tab order, and its label has index 0.
  for (const char* part :
       {R"("name": "Form")", R"("left": 1, "top": 2, "width": 210, "height": 195)",
        R"("clientWidth": 202, "clientHeight": 164)", R"("tabOrder": [1])",
        R"("defaultButton": null)", R"("kind": "edit", "name": "Field")", R"("maxLength": 10)",
        R"("labelledBy": 0)"}) {
    EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;
  }
}

}  // namespace

}  // namespace kelvaro
