#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro {

// Returns: the 32-bit integer that `text` spells, by this grammar:
//   text    = *" " ( decimal / hex )
//   decimal = [ "+" / "-" ] 1*DIGIT          ; value in -2147483648 ... 2147483647
//   hex     = ( "$" / "x" / "X" / "0x" / "0X" ) 1*HEXDIG
//                                            ; at most 8 significant digits,
//                                            ; taken as the 32-bit pattern
// Only spaces may lead (no tabs), nothing may trail, and a hexadecimal number
// takes no sign.
// Throws: EConvertError "'<text>' is not a valid integer value" otherwise.
std::int32_t TextToInt(std::string_view text);

}  // namespace kelvaro
