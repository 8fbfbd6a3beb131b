#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "civil_date.h"
#include "form_plan.h"

namespace kelvaro {

// What a window system provides to the application object and its forms.
// Each platform (Qt, Win32, the web) implements these classes and nothing
// else; everything above them is shared. A platform builds what a FormPlan
// lists, forwards the user's clicks and edits, reads and writes texts, and
// shows boxes: every rule of the form is decided above it. Texts are UTF-8.

enum class MessageIcon { kNone, kStop };

// What a form window tells its form, on the GUI thread. Nothing thrown
// leaves these: the form reports its own failures.
class FormEvents {
 public:
  virtual void Clicked(std::size_t component) = 0;
  // The user changed an edit's text to `text`: typed, pasted, dropped, cut
  // or undone. Never called for the program's own FormWindow::SetText.
  virtual void UserEdited(std::size_t component, std::string_view text) = 0;

 protected:
  ~FormEvents() = default;
};

// One window built from a FormPlan. Components are named by their index in
// the description's component list.
class FormWindow {
 public:
  virtual ~FormWindow() = default;

  // An edit's text or a label's caption, as the window shows it: a write
  // that was not valid UTF-8 reads back with U+FFFD where the platform's
  // decoder put it.
  virtual std::string Text(std::size_t component) const = 0;
  // Sets an edit's text or a label's caption whole, however long, and is
  // no user edit; a label then sizes itself to its caption, keeping its left
  // edge, and a status is announced.
  virtual void SetText(std::size_t component, std::string_view text) = 0;
  // Sets what more a label has to say, one line a line: a tooltip and the
  // accessible description on a desktop, a line under the form on the page,
  // announced politely. Empty takes it away.
  virtual void SetDetails(std::size_t component, std::string_view details) = 0;
  // Puts an edit's caret `at` bytes into its text, a character boundary.
  virtual void SetCaret(std::size_t component, std::size_t at) = 0;
  virtual void Show() = 0;
  // Closes the window; closing the main form ends the message loop.
  virtual void Close() = 0;
  // Asks the desktop to open `url` in the user's browser, with this window
  // as the owner of anything it shows. The outcome is not reported.
  virtual void OpenUrl(std::string_view url) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Sets up what the platform needs before any window; the start routine
  // reports a failure here like any other.
  virtual void Initialize() = 0;

  // The application title: the name of the tool on the taskbar.
  virtual void SetTitle(std::string_view title) = 0;
  // `plan` and `events` outlive the window.
  virtual std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan,
                                                       FormEvents& events) = 0;
  // Handles messages until the main form (the first one created) closes.
  // (The page's loop is the browser's: WebPlatform returns at once.)
  virtual void RunLoop() = 0;
  // A modal message box with one OK button, returning once it is dismissed;
  // every window of the tool takes no input meanwhile. (The page returns at
  // once and shows nothing the code does next until it is dismissed.)
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // Today's local date.
  virtual CivilDate Today() const = 0;
};

}  // namespace kelvaro
