#pragma once

#include <string>

#include "civil_date.h"

namespace kelvaro {

// Returns: `date` as the tool's own date text "YYYY-MM-DD", the form that the
// Calculate command takes as it stands, whatever the desktop's date format.
// Preconditions: a calendar date with a year in 0-9999.
std::string DateToStr(const CivilDate& date);

}  // namespace kelvaro
