#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "civil_date.h"

namespace kelvaro {

// Exit statuses, as GNU tools use them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

// What kelvaro-count takes from its surroundings.
struct CountContext {
  CivilDate today;              // the date "today"
  std::string calendar_folder;  // the user's calendar files (UTF-8); empty for none
};

// kelvaro-count's work, apart from the process: `args` without the program
// name, the date pairs of batch mode on `in`, answers on `out`, problems on
// `err`. Returns: the exit status.
int RunCount(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const CountContext& context);

}  // namespace kelvaro
