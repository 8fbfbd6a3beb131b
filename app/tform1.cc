#include "tform1.h"

#include "calculate.h"
#include "credit_url.h"
#include "notices.h"
#include "tform1_form.h"

namespace kelvaro {

TForm1* Form1 = nullptr;

namespace {

// The fields, the result label and the notices, as the Calculate command
// sees them.
class DateFieldsView final : public CalculateView {
 public:
  DateFieldsView(Application& application, Edit start, Edit end, Label result)
      : application_(application), start_(start), end_(end), result_(result) {}

  std::string StartText() const override { return start_.Text(); }
  std::string EndText() const override { return end_.Text(); }
  void SetStartText(std::string_view text) override { start_.SetText(text); }
  void SetEndText(std::string_view text) override { end_.SetText(text); }
  void SetResultCaption(std::string_view caption) override { result_.SetCaption(caption); }
  void SetResultDetails(std::string_view details) override { result_.SetDetails(details); }
  void ShowNotice(std::string_view text, std::string_view caption) override {
    application_.MessageBox(text, caption);
  }

 private:
  Application& application_;
  Edit start_;
  Edit end_;
  Label result_;
};

}  // namespace

TForm1::TForm1(Application& application)
    : Form(
          application.GetPlatform(), [&application] { application.ShowCurrentException(); },
          kTForm1Form),
      Label1(Find<Label>("Label1")),
      Label2(Find<Label>("Label2")),
      Edit1(Find<Edit>("Edit1")),
      Edit2(Find<Edit>("Edit2")),
      Label3(Find<Label>("Label3")),
      Label4(Find<Label>("Label4")),
      Button1(Find<Button>("Button1")),
      Button2(Find<Button>("Button2")),
      MainMenu1(Find<MainMenu>("MainMenu1")),
      N212(Find<MenuItem>("N212")),
      Label5(Find<Label>("Label5")),
      N1(Find<MenuItem>("N1")),
      application_(application) {
  Bind("Button1Click", [this](Component& sender) { Button1Click(sender); });
  Bind("Button2Click", [this](Component& sender) { Button2Click(sender); });
  Bind("N212Click", [this](Component& sender) { N212Click(sender); });
  Bind("N1Click", [this](Component& sender) { N1Click(sender); });
  Bind("Label5Click", [this](Component& sender) { Label5Click(sender); });

  // The start date is today's, unless the user typed one already (on the
  // page, the form shows before the program runs).
  if (Edit1.Text().empty()) Edit1.SetText(application_.DateToStr());
}

UserCalendars& TForm1::Calendars() {
  // Read again when the folder changed since it was read: a file fixed,
  // added or removed counts from the next Calculate on. The window counts
  // by cn alone: the folder's other calendars stay unread.
  const std::string folder = UserCalendarFolder();
  if (FolderStamp stamp = StampOf(folder); !calendars_ || stamp != folder_stamp_) {
    calendars_ = LoadUserCalendars(folder, {{"cn"}});
    folder_stamp_ = std::move(stamp);
    china_.reset();
  }
  return *calendars_;
}

const WorkSchedule& TForm1::China() {
  if (!china_) {
    china_.emplace(*Calendars().calendars.Find("cn"), Weekend());
    if (shown_) shown_.emplace(shown_->First(), shown_->Last(), *china_);
  }
  return *china_;
}

std::string TForm1::CalendarsNote() {
  std::string note;
  for (const FileProblem& problem : Calendars().problems) {
    note += note.empty() ? kBadCalendarFilesNote : "\n";
    note += problem.Chinese();
  }
  // Files that count, and go against the law.
  for (std::size_t i = 0; i < Calendars().findings.size(); ++i) {
    note += i == 0 ? (note.empty() ? "" : "\n") + std::string(kLawFindingsNote) : "\n";
    note += Calendars().findings[i].Chinese();
  }
  return note;
}

void TForm1::AddCalendarFiles(std::vector<CalendarFileResult> files) {
  // No file (a site without any) changes nothing: the calendars are read
  // and the schedule built at the first Calculate, not at the start.
  if (files.empty()) return;
  // Asked before the schedule it was counted by goes.
  const bool shown_by_weekend = shown_ && !shown_->Workdays().Known();
  kelvaro::AddCalendarFiles(Calendars(), std::move(files));
  china_.reset();
  if (!shown_) return;  // the next Calculate builds the schedule
  China();
  // The count shown may change, and the files' findings join its details.
  if (shown_by_weekend || !Calendars().findings.empty()) {
    Label4.SetDetails(DetailsWithNote(*shown_, CalendarsNote()));
  }
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Button1Click(Component&) {
  DateFieldsView view(application_, Edit1, Edit2, Label4);
  shown_.reset();
  Calendars();  // read again if the folder changed
  const WorkSchedule& china = China();
  if (const std::optional<DaySpan> span = Calculate(view, {&china, false}, CalendarsNote())) {
    shown_.emplace(*span);
  }
}

void TForm1::Button2Click(Component&) { Form1->Close(); }

void TForm1::N212Click(Component&) {
  application_.MessageBox(kInstructionsText, kInstructionsCaption);
}

void TForm1::N1Click(Component&) { application_.MessageBox(kAboutText, kAboutCaption); }

// The address is fixed at build time; nothing the user typed reaches it.
void TForm1::Label5Click(Component&) { Window().OpenUrl(kCreditUrl); }

}  // namespace kelvaro
