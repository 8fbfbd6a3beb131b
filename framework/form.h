#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form_description.h"
#include "form_plan.h"
#include "input_limit.h"
#include "platform.h"

namespace kelvaro {

class Form;

// A component of a form, as the form's code refers to it.
class Component {
 public:
  Component(Form& form, std::size_t index) : form_(&form), index_(index) {}
  std::string_view Name() const;

 protected:
  std::string ReadText() const;
  void WriteText(std::string_view text) const;
  void WriteDetails(std::string_view details) const;

 private:
  Form* form_;
  std::size_t index_;
};

// A component of one kind, which Form::Find checks.
template <ComponentKind K>
class ComponentOf : public Component {
 public:
  static constexpr ComponentKind kKind = K;
  using Component::Component;
};

class Label : public ComponentOf<ComponentKind::kLabel> {
 public:
  using ComponentOf::ComponentOf;
  void SetCaption(std::string_view caption) { WriteText(caption); }
  // More about what the label says, where it does not fit: a tooltip and
  // the accessible description on a desktop, a line under the form on the
  // page. Empty for none.
  void SetDetails(std::string_view details) const { WriteDetails(details); }
};

class Edit : public ComponentOf<ComponentKind::kEdit> {
 public:
  using ComponentOf::ComponentOf;
  std::string Text() const { return ReadText(); }
  // The program's own text: shown whole, past the edit's input limit.
  void SetText(std::string_view text) { WriteText(text); }
};

// Components the form's code only names; their clicks come to handlers.
using Button = ComponentOf<ComponentKind::kButton>;
using MainMenu = ComponentOf<ComponentKind::kMainMenu>;
using MenuItem = ComponentOf<ComponentKind::kMenuItem>;

// Reports the exception in flight; called only inside a catch block.
using ExceptionReport = std::function<void()>;

// A window built from a form description. A derived class names its
// components with Find and binds the description's click handlers with
// Bind. The form holds what the user types to each edit's limit. Every
// click and edit runs on the GUI thread, and whatever a handler throws goes
// to the report, after which the form carries on.
class Form : private FormEvents {
 public:
  // Throws: Exception when the description is inconsistent (FormPlan) or
  // the platform cannot make the window.
  Form(Platform& platform, ExceptionReport report, const FormDescription& description);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void Show();
  void Close();

 protected:
  using Handler = std::function<void(Component& sender)>;

  // Throws: Exception when the description has no component `name` of
  // kind T.
  template <class T>
  T Find(std::string_view name);

  // Binds the handler that the description calls `handler_name`.
  // Throws: Exception when no component's click names it.
  void Bind(std::string_view handler_name, Handler handler);

  FormWindow& Window() { return *window_; }

 private:
  friend class Component;

  std::size_t IndexOf(std::string_view name, ComponentKind kind) const;
  void Write(std::size_t index, std::string_view text);
  void Clicked(std::size_t index) override;
  void UserEdited(std::size_t index, std::string_view text) override;

  FormPlan plan_;
  ExceptionReport report_;
  std::vector<EditLimit> limits_;       // by component; a limit of 0 holds nothing back
  std::vector<Handler> on_click_;       // by component: what its click runs
  std::unique_ptr<FormWindow> window_;  // last: made once the rest stands
};

template <class T>
T Form::Find(std::string_view name) {
  return T(*this, IndexOf(name, T::kKind));
}

}  // namespace kelvaro
