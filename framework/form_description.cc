#include "form_description.h"

#include <algorithm>

namespace kelvaro {

namespace {

// The start of a span of `length` moved into [area_start, area_start +
// area_length); the area's start wins when the span is longer.
int FitSpan(int start, int length, int area_start, int area_length) {
  return std::max(area_start, std::min(start, area_start + area_length - length));
}

}  // namespace

Bounds FitInside(const Bounds& window, const Bounds& area) {
  return {FitSpan(window.left, window.width, area.left, area.width),
          FitSpan(window.top, window.height, area.top, area.height), window.width, window.height};
}

std::size_t FormDescription::IndexOf(std::string_view component_name) const {
  std::size_t index = 0;
  while (index < components.size() && components[index].name != component_name) ++index;
  return index;
}

}  // namespace kelvaro
