#pragma once

#include <cstddef>

namespace kelvaro {

// A form's controls and menu items carry the command identifier
// kFirstControlId + their index in the form description. Identifiers below
// it are the dialog manager's own (IDOK, IDCANCEL).
inline constexpr int kFirstControlId = 100;

inline constexpr int ControlId(std::size_t index) {
  return kFirstControlId + static_cast<int>(index);
}

}  // namespace kelvaro
