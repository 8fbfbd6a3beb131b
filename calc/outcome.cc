#include "outcome.h"

namespace kelvaro {

std::optional<Lacking> ParseLacking(std::string_view text) {
  if (text == "raise") return Lacking::kRaise;
  if (text == "weekend") return Lacking::kWeekend;
  if (text == "null") return Lacking::kNull;
  return std::nullopt;
}

}  // namespace kelvaro
