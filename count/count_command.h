#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "civil_date.h"
#include "exit_status.h"

namespace kelvaro {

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
