#include "application.h"

#include "date_to_str.h"
#include "form.h"

namespace kelvaro {

Application::Application(Platform& platform) : platform_(platform) {}

Application::~Application() = default;

void Application::Initialize() { platform_.Initialize(); }

void Application::SetTitle(std::string_view title) {
  title_ = title;
  platform_.SetTitle(title_);
}

void Application::Adopt(std::unique_ptr<Form> form) { forms_.push_back(std::move(form)); }

void Application::ShowMainForm() {
  if (!forms_.empty()) forms_.front()->Show();
}

void Application::Run() {
  if (forms_.empty()) return;
  ShowMainForm();
  platform_.RunLoop();
}

void Application::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  platform_.ShowMessage(text, caption, icon);
}

void Application::ShowException(const Exception& e) {
  MessageBox(ReportText(e.Message()), title_, MessageIcon::kStop);
}

void Application::ShowCurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    ShowException(e);
  } catch (...) {
    // Whatever else escaped carries no message of ours to show.
    ShowException(Exception(""));
  }
}

std::string Application::DateToStr() const { return kelvaro::DateToStr(platform_.Today()); }

}  // namespace kelvaro
