#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kelvaro {

// A form description: everything a platform needs to build a window, as data.
// Coordinates and sizes are pixels at 96 dots per inch; component positions
// are in the client area, below the menu bar.

enum class ComponentKind { kLabel, kEdit, kButton, kMainMenu, kMenuItem };

enum class Cursor { kDefault, kHandPoint };

struct FontDescription {
  std::string_view name;
  // Negative: the character height in pixels; positive: the cell height,
  // passed to the system's font as it stands.
  int height = 0;
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Returns: `window` moved just enough to lie inside `area` (a screen's work
// area), or left where it is when it already does; a window larger than the
// area keeps its top-left corner inside it.
Bounds FitInside(const Bounds& window, const Bounds& area);

struct ComponentDescription {
  ComponentKind kind = ComponentKind::kLabel;
  std::string_view name = {};
  Bounds bounds = {};  // a label's width and height are where it starts; it sizes to its caption
  std::string_view caption = {};
  int tab_order = -1;  // -1: not a tab stop
  int max_length = 0;  // for edits: how much the user may type; 0 is no limit
  Cursor cursor = Cursor::kDefault;
  // The component's own font; null means the form's.
  const FontDescription* font = nullptr;
  // The form's handler for clicks, by name; empty for none. Menu items are
  // the main menu's top-level entries, in the order they stand here.
  std::string_view on_click = {};
  // For a label: the component it names for screen readers, which read the
  // label's caption as that component's name; empty for none.
  std::string_view focus_control = {};
  // For a button: Enter in any edit of the form clicks it.
  bool is_default = false;
};

struct FormDescription {
  std::string_view name = {};
  Bounds bounds = {};  // the outer frame on screen
  std::string_view caption = {};
  FontDescription font = {};
  bool fixed_size = false;
  std::span<const ComponentDescription> components = {};

  // Returns: the index of the component called `component_name`, or
  // components.size() when there is none.
  std::size_t IndexOf(std::string_view component_name) const;
};

}  // namespace kelvaro
