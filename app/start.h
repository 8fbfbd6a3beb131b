#pragma once

#include <functional>
#include <memory>

#include "platform.h"
#include "tform1.h"

using MainFormFactory = std::function<std::unique_ptr<TForm1>(Application&)>;

// The tool's own main form.
std::unique_ptr<TForm1> MakeTForm1(Application& application);

// The program: brings up the application titled "Kelvaro", creates the main
// form into Form1 and runs until it closes. A failure before the message
// loop is shown in the error report, and the program ends all the same.
// Returns: 0, in every case.
int Start(Platform& platform, const MainFormFactory& make_main_form = MakeTForm1);
