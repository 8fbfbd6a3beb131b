#include "start.h"

#include "application.h"

int Start(Platform& platform, const MainFormFactory& make_main_form) {
  Application application(platform);
  try {
    application.Initialize();
    application.SetTitle("Kelvaro");
    application.CreateForm(Form1, make_main_form);
    application.Run();
  } catch (...) {
    application.ShowCurrentException();
  }
  return 0;
}

std::unique_ptr<TForm1> MakeTForm1(Application& application) {
  return std::make_unique<TForm1>(application);
}
