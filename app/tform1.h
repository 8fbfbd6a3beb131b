#pragma once

#include <optional>
#include <vector>

#include "application.h"
#include "calendar_folder.h"
#include "day_span.h"
#include "form.h"
#include "work_schedule.h"

namespace kelvaro {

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

  // Adds calendar files that arrive after the window started (the page
  // fetches those its site serves): their years count from the next
  // Calculate on, and their problems join the details as the folder's do.
  // A count shown by the weekend, for years the calendar lacked, is shown
  // again by the calendars as they now are.
  void AddCalendarFiles(std::vector<CalendarFileResult> files);

 private:
  Application& application_;
  // The calendars for the details: the user's folder is read when the first
  // count needs it, so that the window shows without waiting for files, and
  // again when a count finds it changed.
  std::optional<UserCalendars> calendars_;
  FolderStamp folder_stamp_;           // the folder as calendars_ read it
  std::optional<WorkSchedule> china_;  // China's working days, from calendars_
  // The span the result shows, if any; counted by *china_ (China() keeps it
  // so whenever china_ is made again).
  std::optional<DaySpan> shown_;

  UserCalendars& Calendars();
  const WorkSchedule& China();
  // What the calendars left out, for after the details; empty for nothing.
  std::string CalendarsNote();
};

// The one instance, made by the start routine as the main form; null before
// and after.
extern TForm1* Form1;

}  // namespace kelvaro
