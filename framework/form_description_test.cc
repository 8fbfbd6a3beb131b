#include "form_description.h"

#include <gtest/gtest.h>

namespace kelvaro {

namespace {

struct FitCase {
  Bounds window;
  Bounds area;
  Bounds fitted;
};

constexpr FitCase kFitTable[] = {
    // Room enough: the designed place stays.
    {{289, 143, 210, 195}, {0, 0, 1024, 768}, {289, 143, 210, 195}},
    {{289, 143, 210, 195}, {0, 0, 499, 338}, {289, 143, 210, 195}},  // exactly fits
    // A small screen: moved just enough, left and up.
    {{289, 143, 210, 195}, {0, 0, 320, 240}, {110, 45, 210, 195}},
    {{289, 143, 210, 195}, {0, 0, 480, 800}, {270, 143, 210, 195}},
    // A work area that does not start at the screen's corner (a panel on top
    // or on the left), and one on a second monitor.
    {{289, 143, 210, 195}, {0, 30, 320, 240}, {110, 75, 210, 195}},
    {{10, 5, 210, 195}, {48, 0, 800, 600}, {48, 5, 210, 195}},
    {{289, 143, 210, 195}, {1920, 0, 1280, 1024}, {1920, 143, 210, 195}},
    // Larger than the area: its top-left corner stays inside.
    {{289, 143, 210, 195}, {0, 0, 200, 100}, {0, 0, 210, 195}},
};

TEST(FitInsideTest, MovesJustEnoughToLieInsideTheWorkArea) {
  for (const FitCase& c : kFitTable) {
    const Bounds fitted = FitInside(c.window, c.area);
    EXPECT_EQ(fitted, c.fitted) << c.area.width << "x" << c.area.height << " -> " << fitted.left
                                << "," << fitted.top;
  }
}

}  // namespace

}  // namespace kelvaro
