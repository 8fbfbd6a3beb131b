#pragma once

#include "form_description.h"

namespace kelvaro {

// The description of TForm1's window.
extern const FormDescription kTForm1Form;

}  // namespace kelvaro
