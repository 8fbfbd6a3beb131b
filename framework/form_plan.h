#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "form_description.h"

namespace kelvaro {

// The frame a desktop draws around a form at 96 DPI, which a description's
// outer bounds include: a border on each side and a caption on top.
inline constexpr int kFrameBorder = 4;
inline constexpr int kFrameCaption = 23;

// What every platform needs of a form, derived once from its description,
// so that a platform creates, places and draws, and decides nothing itself.
struct FormPlan {
  // Throws: Exception when the description names a component that it does
  // not hold (a label's focus_control) or has two default buttons.
  explicit FormPlan(const FormDescription& description);

  const FormDescription& description;

  // The tab stops in the order Tab visits them; the first has the focus
  // when the form shows.
  std::vector<std::size_t> tab_order;

  // By component: the label whose caption screen readers read as its name.
  std::vector<std::optional<std::size_t>> labelled_by;

  // By component: whether it is a status, a label that another label names
  // (a result under its caption). Screen readers announce each new text of a
  // status, as they would not for a plain label without focus.
  std::vector<bool> is_status;

  // The button that Enter in any edit of the form clicks.
  std::optional<std::size_t> default_button;

  // The client area, menu bar included: the outer bounds less the frame.
  int client_width = 0;
  int client_height = 0;
};

}  // namespace kelvaro
