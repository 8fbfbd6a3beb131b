#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "civil_date.h"
#include "weekend.h"

namespace kelvaro {

// Working days of a range of day numbers, one by one: the walk that the
// table-driven and constant-time counts must agree with. `off` maps changed
// days to whether they are days off; any other day follows `weekend`.
class WalkedDays {
 public:
  WalkedDays(std::int64_t first, std::int64_t last, const std::map<std::int64_t, bool>& off,
             const Weekend& weekend = {})
      : first_(first), working_before_{0} {
    for (std::int64_t day = first; day < last; ++day) {
      const auto change = off.find(day);
      const bool working = change != off.end() ? !change->second : !weekend.IsOff(Weekday(day));
      working_before_.push_back(working_before_.back() + (working ? 1 : 0));
    }
  }
  std::int64_t In(std::int64_t a, std::int64_t b) const {
    return working_before_[static_cast<std::size_t>(b - first_)] -
           working_before_[static_cast<std::size_t>(a - first_)];
  }
  // The n-th working day after `from` (before, for a negative n), one by one.
  std::int64_t Add(std::int64_t from, std::int64_t n) const {
    std::int64_t day = from;
    for (std::int64_t counted = 0; counted != n;) {
      day += n > 0 ? 1 : -1;
      if (In(day, day + 1) == 1) counted += n > 0 ? 1 : -1;
    }
    return day;
  }

 private:
  std::int64_t first_;
  std::vector<std::int64_t> working_before_;
};

}  // namespace kelvaro
