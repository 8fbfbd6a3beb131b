#pragma once

#include "form_description.h"

// The description of TForm1's window.
extern const FormDescription kTForm1Form;
