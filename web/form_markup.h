#pragma once

#include <string>

#include "form_plan.h"

namespace kelvaro {

// A form's window as HTML, as the page shows it before its script and
// WebAssembly have run: every component in place and the edits typeable,
// the tab stops in the DOM in tab order, and the window busy (aria-busy)
// until the C++ side takes it over (form.js). The frame's menu bar is
// kMenuBarHeight pixels at 96 DPI.
std::string FormMarkup(const FormPlan& plan);

// The page's menu bar height at 96 DPI, which form.js grows on a touch
// screen.
inline constexpr int kMenuBarHeight = 18;

}  // namespace kelvaro
