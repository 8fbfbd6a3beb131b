#pragma once

#include "application.h"
#include "form.h"

// The tool's one window: two date fields, the result label, Calculate and
// Exit, the Instructions and About menu entries and the credit label.
class TForm1 : public Form {
 public:
  explicit TForm1(Application& application);
  ~TForm1() override;

  Label Label1;
  Label Label2;
  Edit Edit1;  // the start date
  Edit Edit2;  // the end date
  Label Label3;
  Label Label4;  // the result
  Button Button1;
  Button Button2;
  MainMenu MainMenu1;
  MenuItem N212;
  Label Label5;
  MenuItem N1;

  void Button1Click(Component& sender);
  void Button2Click(Component& sender);
  void N212Click(Component& sender);
  void N1Click(Component& sender);
  void Label5Click(Component& sender);

 private:
  Application& application_;
};

// The one instance, made by the start routine as the main form; null before
// and after.
extern TForm1* Form1;
