#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

// Windows only. The tool's texts are UTF-8 bytes; Windows' W functions take
// UTF-16: paths, the environment, the command line, the console and the
// window's controls. A byte that is not valid UTF-8 becomes U+FFFD, and an
// unpaired surrogate the same, as Windows converts them.
std::wstring ToWide(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace kelvaro
