#pragma once

namespace kelvaro {

// Identifiers of kelvaro.exe's resources (kelvaro.rc.in), shared with the
// code that loads them.
#define IDI_KELVARO 1

}  // namespace kelvaro
