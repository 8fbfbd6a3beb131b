#include "date_to_str.h"

#include "normalize_date.h"

namespace kelvaro {

std::string DateToStr(const CivilDate& date) { return CanonicalDateText(date); }

}  // namespace kelvaro
