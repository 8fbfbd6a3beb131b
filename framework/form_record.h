#pragma once

#include <string>
#include <string_view>

#include "form_plan.h"

// A form's plan as a JSON object, for what is not C++ and builds or checks a
// form: the page's script and the end-to-end tests. Strings escape "<" as
// well, so a record may stand inside an HTML <script> element.
std::string FormRecord(const FormPlan& plan);

// Returns: `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);
