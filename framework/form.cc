#include "form.h"

#include <utility>

#include "application.h"
#include "exception.h"

std::string_view Component::Name() const { return form_->description_.components[index_].name; }

FormWindow& Component::Window() const { return *form_->window_; }

std::string Label::Caption() const { return Window().Text(Index()); }

void Label::SetCaption(std::string_view caption) { Window().SetText(Index(), caption); }

std::string Edit::Text() const { return Window().Text(Index()); }

void Edit::SetText(std::string_view text) { Window().SetText(Index(), text); }

Form::Form(Application& application, const FormDescription& description)
    : application_(application),
      description_(description),
      window_(application.GetPlatform().CreateFormWindow(
          description, [this](std::size_t index) { Click(index); })) {}

Form::~Form() = default;

void Form::Show() {
  // A click that finds no handler would be lost without a word, so a form
  // whose code misses one does not show.
  for (const ComponentDescription& component : description_.components) {
    if (!component.on_click.empty() && !handlers_.contains(component.on_click)) {
      throw Exception(std::string(description_.name) + " has no handler " +
                      std::string(component.on_click));
    }
  }
  window_->Show();
}

void Form::Close() { window_->Close(); }

std::size_t Form::IndexOf(std::string_view name, ComponentKind kind) const {
  const std::size_t index = description_.IndexOf(name);
  if (index < description_.components.size() && description_.components[index].kind == kind) {
    return index;
  }
  throw Exception(std::string(description_.name) + " has no component " + std::string(name) +
                  " of that kind");
}

void Form::Handle(std::string_view name, Handler handler) {
  bool named = false;
  for (const ComponentDescription& component : description_.components)
    named |= component.on_click == name;
  if (!named)
    throw Exception(std::string(description_.name) + " names no handler " + std::string(name));
  handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void Form::Click(std::size_t index) {
  Component sender(*this, index);
  // The one place where a handler's failure is caught: it goes to the
  // error report and the message loop runs on.
  try {
    handlers_.at(std::string(description_.components[index].on_click))(sender);
  } catch (...) {
    application_.ShowCurrentException();
  }
}
