#pragma once

#include <functional>
#include <memory>

#include "application.h"
#include "platform.h"
#include "tform1.h"

namespace kelvaro {

using MainFormFactory = std::function<std::unique_ptr<TForm1>(Application&)>;

// The tool's own main form.
std::unique_ptr<TForm1> MakeTForm1(Application& application);

// Brings up the application titled "Kelvaro", creates the main form into
// Form1 and shows it. Returns: the running application, or null when
// start-up failed, which the error report has shown.
std::unique_ptr<Application> Launch(Platform& platform,
                                    const MainFormFactory& make_main_form = MakeTForm1);

// The program: Launch, then the platform's message loop until the main form
// closes. A failure before the loop is shown in the error report, and the
// program ends all the same. (The page, whose loop is the browser's, runs
// Launch alone: web/main.cc.)
// Returns: 0, in every case.
int Start(Platform& platform, const MainFormFactory& make_main_form = MakeTForm1);

}  // namespace kelvaro
