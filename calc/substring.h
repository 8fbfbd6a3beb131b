#pragma once

#include <string_view>

// Returns: `count` bytes of `s` from the 1-based position `from`, cut short at
// the end of `s`; the empty text when `from` lies past the end or `count` is
// below 1. A `from` below 1 counts as 1.
std::string_view Sub(std::string_view s, int from, int count);
