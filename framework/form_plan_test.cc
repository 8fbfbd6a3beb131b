/*
 * Builds plans from small descriptions and checks what the constructor derives: tab stops,
 * labelling, statuses, default button and client size. The shared form kForm serves the successful
 * cases; descriptions local to a test cover a missing default button and the two refusals.
 * Expected values are indexes into the component list, so reordering kComponents changes them.
 */
#include "form_plan.h"

#include <gtest/gtest.h>

#include "exception.h"

namespace kelvaro {

namespace {

using enum ComponentKind;

// Listed out of tab order, with a label for a field, a caption for a
// result, and a component that is no tab stop.
constexpr ComponentDescription kComponents[] = {
    {.kind = kButton, .name = "Go", .tab_order = 2, .is_default = true},
    {.kind = kLabel, .name = "FieldCaption", .focus_control = "Field"},
    {.kind = kEdit, .name = "Field", .tab_order = 0},
    {.kind = kLabel, .name = "ResultCaption", .focus_control = "Result"},
    {.kind = kLabel, .name = "Result"},
    {.kind = kEdit, .name = "Other", .tab_order = 1},
    {.kind = kButton, .name = "Plain"},
};
constexpr FormDescription kForm = {
    .name = "Form", .bounds = {0, 0, 210, 195}, .components = kComponents};

TEST(FormPlanTest, TabStopsGoInTheirOrderWhereverTheyAreListed) {
  // Orders 0, 1 and 2 belong to the components at 2, 5 and 0; the four left at -1 drop out.
  EXPECT_EQ(FormPlan(kForm).tab_order, (std::vector<std::size_t>{2, 5, 0}));
}

TEST(FormPlanTest, LabelsNameTheirComponentsAndACaptionedLabelIsAStatus) {
  const FormPlan plan(kForm);
  // Field at 2 is named by the label at 1, Result at 4 by the label at 3. Only Result is itself a
  // label, so it alone is a status.
  const std::vector<std::optional<std::size_t>> labelled_by = {
      std::nullopt, std::nullopt, 1, std::nullopt, 3, std::nullopt, std::nullopt};
  EXPECT_EQ(plan.labelled_by, labelled_by);
  EXPECT_EQ(plan.is_status, (std::vector<bool>{false, false, false, false, true, false, false}));
}

TEST(FormPlanTest, EnterClicksTheDefaultButton) {
  // Index 0 is a real answer here, distinct from the nullopt of a form without a default.
  EXPECT_EQ(FormPlan(kForm).default_button, 0U);
  constexpr ComponentDescription kNoDefault[] = {{.kind = kButton, .name = "Go"}};
  EXPECT_EQ(FormPlan(FormDescription{.components = kNoDefault}).default_button, std::nullopt);
}

TEST(FormPlanTest, TheClientAreaIsTheOuterBoundsLessTheFrame) {
  const FormPlan plan(kForm);
  EXPECT_EQ(plan.client_width, 202);
  // 195 less two borders of 4 and a caption of 23 is 164; the width loses the borders only.
  EXPECT_EQ(plan.client_height, 164);
}

TEST(FormPlanTest, RefusesADescriptionThatContradictsItself) {
  constexpr ComponentDescription kUnknownTarget[] = {
      {.kind = kLabel, .name = "Caption", .focus_control = "Missing"}};
  // IndexOf finds nothing and returns 1, the component count, so the constructor throws before
  // using it as an index.
  EXPECT_THROW(FormPlan(FormDescription{.components = kUnknownTarget}), Exception);
  constexpr ComponentDescription kTwoDefaults[] = {
      {.kind = kButton, .name = "A", .is_default = true},
      {.kind = kButton, .name = "B", .is_default = true}};
  EXPECT_THROW(FormPlan(FormDescription{.components = kTwoDefaults}), Exception);
}

}  // namespace

}  // namespace kelvaro
