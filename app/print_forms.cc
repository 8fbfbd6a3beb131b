// Prints the plans of the tool's forms as one JSON object, by form name, for
// the end-to-end tests that are not C++ and take the layout they expect
// from the same description as the tool.
#include <iostream>

#include "form_record.h"
#include "tform1_form.h"

int main() {
  using kelvaro::kTForm1Form;
  std::cout << "{" << kelvaro::JsonString(kTForm1Form.name) << ": "
            << kelvaro::FormRecord(kelvaro::FormPlan(kTForm1Form)) << "}\n";
}
