#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "calendar.h"
#include "form_description.h"

// What a window system provides to the application object and its forms.
// Each platform (Qt, Win32, the web) implements these two classes and
// nothing else; everything above them is shared. Texts are UTF-8.

enum class MessageIcon { kNone, kStop };

// One window built from a FormDescription. Components are named by their index in
// the description's component list.
class FormWindow {
 public:
  virtual ~FormWindow() = default;

  // An edit's text or a label's caption.
  virtual std::string Text(std::size_t component) const = 0;
  // Sets an edit's text or a label's caption whole, however long; a label
  // then sizes itself to its caption, keeping its left edge.
  virtual void SetText(std::size_t component, std::string_view text) = 0;
  virtual void Show() = 0;
  // Closes the window; closing the main form ends the message loop.
  virtual void Close() = 0;
  // Asks the desktop to open `url` in the user's browser, with this window
  // as the owner of anything it shows. The outcome is not reported.
  virtual void OpenUrl(std::string_view url) = 0;
};

// Called with a component's index when the user clicks it. Exceptions must
// not leave it: the form that receives the click reports them itself.
using ClickSink = std::function<void(std::size_t component)>;

class Platform {
 public:
  virtual ~Platform() = default;

  // Sets up what the platform needs before any window; the start routine
  // reports a failure here like any other.
  virtual void Initialize() = 0;

  // The application title: the name of the tool on the taskbar.
  virtual void SetTitle(std::string_view title) = 0;
  virtual std::unique_ptr<FormWindow> CreateFormWindow(const FormDescription& description,
                                                       ClickSink on_click) = 0;
  // Handles messages until the main form (the first one created) closes.
  virtual void RunLoop() = 0;
  // A modal message box with one OK button, returning once it is dismissed;
  // every window of the tool takes no input meanwhile.
  virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  // Today's local date.
  virtual CivilDate Today() const = 0;
};
