#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "form_description.h"
#include "platform.h"

class Application;
class Form;

// A component of a form, as the form's code refers to it.
class Component {
 public:
  Component(Form& form, std::size_t index) : form_(&form), index_(index) {}
  std::string_view Name() const;

 protected:
  FormWindow& Window() const;
  std::size_t Index() const { return index_; }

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
  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

class Edit : public ComponentOf<ComponentKind::kEdit> {
 public:
  using ComponentOf::ComponentOf;
  std::string Text() const;
  void SetText(std::string_view text);
};

// Components the form's code only names; their clicks come to handlers.
using Button = ComponentOf<ComponentKind::kButton>;
using MainMenu = ComponentOf<ComponentKind::kMainMenu>;
using MenuItem = ComponentOf<ComponentKind::kMenuItem>;

// A window built from a form description. A derived class names its
// components with Find and binds the description's click handlers with
// Handle; every click runs on the GUI thread, and whatever a handler throws
// goes to the application's error report, after which the form carries on.
class Form {
 public:
  Form(Application& application, const FormDescription& description);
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

  // Binds the handler that the description names `name`.
  // Throws: Exception when no component's click names it.
  void Handle(std::string_view name, Handler handler);

  Application& App() { return application_; }
  FormWindow& Window() { return *window_; }

 private:
  friend class Component;

  std::size_t IndexOf(std::string_view name, ComponentKind kind) const;
  void Click(std::size_t index);

  Application& application_;
  const FormDescription& description_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::unique_ptr<FormWindow> window_;
};

template <class T>
T Form::Find(std::string_view name) {
  return T(*this, IndexOf(name, T::kKind));
}
