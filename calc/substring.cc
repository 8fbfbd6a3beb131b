#include "substring.h"

#include <algorithm>
#include <cstddef>

std::string_view Sub(std::string_view s, int from, int count) {
  const auto length = static_cast<long long>(s.size());
  if (from > length || count < 1) return {};
  const long long first = std::max(from, 1);
  const long long taken = std::min<long long>(count, length - first + 1);
  return s.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(taken));
}
