#pragma once

#include "form_spec.h"

// The description of TForm1's window.
extern const FormSpec kTForm1Form;
