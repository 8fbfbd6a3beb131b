#include "form_plan.h"

#include <algorithm>
#include <string>
#include <utility>

#include "exception.h"

namespace kelvaro {

FormPlan::FormPlan(const FormDescription& form)
    : description(form),
      labelled_by(form.components.size()),
      is_status(form.components.size()),
      client_width(form.bounds.width - 2 * kFrameBorder),
      client_height(form.bounds.height - 2 * kFrameBorder - kFrameCaption) {
  const std::size_t count = form.components.size();
  for (std::size_t index = 0; index < count; ++index) {
    const ComponentDescription& component = form.components[index];
    if (component.tab_order >= 0) tab_order.push_back(index);
    if (component.is_default) {
      if (default_button) throw Exception(std::string(form.name) + " has two default buttons");
      default_button = index;
    }
    if (component.kind != ComponentKind::kLabel || component.focus_control.empty()) continue;
    const std::size_t target = form.IndexOf(component.focus_control);
    if (target == count) {
      throw Exception(std::string(component.name) + " names no component of " +
                      std::string(form.name));
    }
    labelled_by[target] = index;
    is_status[target] = form.components[target].kind == ComponentKind::kLabel;
  }
  // By tab order; components of the same order keep the description's order.
  // (A plain sort with the index as the tie-break: stable_sort's merging
  // costs the page's download more than a form's dozen components need.)
  std::sort(tab_order.begin(), tab_order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(form.components[a].tab_order, a) < std::pair(form.components[b].tab_order, b);
  });
}

}  // namespace kelvaro
