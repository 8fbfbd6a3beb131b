#pragma once

namespace kelvaro {

// kelvaro-count's exit statuses, as GNU tools use them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

}  // namespace kelvaro
