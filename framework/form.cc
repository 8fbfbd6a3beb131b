#include "form.h"

#include <utility>

#include "exception.h"

namespace kelvaro {

std::string_view Component::Name() const {
  return form_->plan_.description.components[index_].name;
}

std::string Component::ReadText() const { return form_->window_->Text(index_); }

void Component::WriteText(std::string_view text) const { form_->Write(index_, text); }

void Component::WriteDetails(std::string_view details) const {
  form_->window_->SetDetails(index_, details);
}

Form::Form(Platform& platform, ExceptionReport report, const FormDescription& description)
    : plan_(description), report_(std::move(report)), on_click_(description.components.size()) {
  for (const ComponentDescription& component : description.components) {
    limits_.emplace_back(static_cast<std::size_t>(component.max_length));
  }
  window_ = platform.CreateFormWindow(plan_, *this);
  // A window may come up holding what the user typed before the program
  // ran (the page shows its form first): that was the user's edit.
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    if (description.components[index].kind != ComponentKind::kEdit) continue;
    if (const std::string typed = window_->Text(index); !typed.empty()) UserEdited(index, typed);
  }
}

Form::~Form() = default;

void Form::Show() {
  // A click that finds no handler would be lost without a word, so a form
  // whose code misses one does not show.
  for (std::size_t index = 0; index < on_click_.size(); ++index) {
    const std::string_view handler = plan_.description.components[index].on_click;
    if (!handler.empty() && !on_click_[index]) {
      throw Exception(std::string(plan_.description.name) + " has no handler " +
                      std::string(handler));
    }
  }
  window_->Show();
}

void Form::Close() { window_->Close(); }

std::size_t Form::IndexOf(std::string_view name, ComponentKind kind) const {
  const FormDescription& description = plan_.description;
  const std::size_t index = description.IndexOf(name);
  if (index < description.components.size() && description.components[index].kind == kind) {
    return index;
  }
  throw Exception(std::string(description.name) + " has no component " + std::string(name) +
                  " of that kind");
}

void Form::Bind(std::string_view handler_name, Handler handler) {
  bool named = false;
  for (std::size_t index = 0; index < on_click_.size(); ++index) {
    if (plan_.description.components[index].on_click != handler_name) continue;
    on_click_[index] = handler;
    named = true;
  }
  if (!named) {
    throw Exception(std::string(plan_.description.name) + " names no handler " +
                    std::string(handler_name));
  }
}

void Form::Write(std::size_t index, std::string_view text) {
  window_->SetText(index, text);
  // The user's next edit starts from what the field shows, which for bytes
  // that are not valid UTF-8 is the platform's decoding of them.
  if (plan_.description.components[index].kind == ComponentKind::kEdit) {
    limits_[index].Written(window_->Text(index));
  }
}

void Form::Clicked(std::size_t index) {
  Component sender(*this, index);
  // The one place where a handler's failure is caught: it goes to the
  // report and the message loop runs on.
  try {
    on_click_[index](sender);
  } catch (...) {
    report_();
  }
}

void Form::UserEdited(std::size_t index, std::string_view text) {
  try {
    const std::optional<LimitedEdit> kept = limits_[index].UserChanged(text);
    if (!kept) return;
    window_->SetText(index, kept->text);
    window_->SetCaret(index, kept->cursor);
  } catch (...) {
    report_();
  }
}

}  // namespace kelvaro
