#pragma once

#include <string>
#include <string_view>

#include "form_plan.h"
#include "utf8.h"

namespace kelvaro {

// A form's plan as a JSON object, for what is not C++ and builds or checks a
// form: the page's script and the end-to-end tests. Its strings are
// JsonString's, so a record may stand inside an HTML <script> element.
std::string FormRecord(const FormPlan& plan);

}  // namespace kelvaro
