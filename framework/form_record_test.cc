#include "form_record.h"

#include <gtest/gtest.h>

namespace {

struct JsonCase {
  std::string_view text;
  std::string_view json;
};

constexpr JsonCase kJsonTable[] = {
    {"", R"("")"},
    {"起始日期：", R"("起始日期：")"},
    {R"(say "YYYYMMDD")", R"("say \"YYYYMMDD\"")"},
    {R"(a\b)", R"("a\\b")"},
    {"tab\there", R"("tab\u0009here")"},
    {std::string_view("\0", 1), R"("\u0000")"},
    // Safe inside an HTML <script> element.
    {"</script>", R"("\u003c/script>")"},
};

TEST(JsonStringTest, EscapesWhatJsonAndAScriptElementNeed) {
  for (const JsonCase& c : kJsonTable) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(FormRecordTest, CarriesThePlanNotJustTheDescription) {
  using enum ComponentKind;
  constexpr ComponentDescription kComponents[] = {
      {.kind = kLabel, .name = "Caption", .focus_control = "Field"},
      {.kind = kEdit, .name = "Field", .tab_order = 0, .max_length = 10},
  };
  const std::string record = FormRecord(FormPlan(
      FormDescription{.name = "Form", .bounds = {1, 2, 210, 195}, .components = kComponents}));
  for (const char* part :
       {R"("name": "Form")", R"("left": 1, "top": 2, "width": 210, "height": 195)",
        R"("clientWidth": 202, "clientHeight": 164)", R"("tabOrder": [1])",
        R"("defaultButton": null)", R"("kind": "edit", "name": "Field")", R"("maxLength": 10)",
        R"("labelledBy": 0)"}) {
    EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;
  }
}

}  // namespace
