#include "date_to_str.h"

#include "normalize_date.h"

std::string DateToStr(const CivilDate& date) { return CanonicalDateText(date); }
