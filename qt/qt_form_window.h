#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "form_plan.h"
#include "platform.h"

namespace kelvaro {

// A form on Qt Widgets: a fixed-size QMainWindow whose menu bar carries the
// menu items and whose central widget holds the other components at their
// pixel positions. Every widget and action carries its designer name as its
// object name.
class QtFormWindow final : public FormWindow {
 public:
  QtFormWindow(const FormPlan& plan, FormEvents& events);
  ~QtFormWindow() override;

  std::string Text(std::size_t component) const override;
  void SetText(std::size_t component, std::string_view text) override;
  void SetDetails(std::size_t component, std::string_view details) override;
  void SetCaret(std::size_t component, std::size_t at) override;
  void Show() override;
  void Close() override;
  void OpenUrl(std::string_view url) override;

 private:
  const FormPlan& plan_;
  std::unique_ptr<QMainWindow> window_;
  std::vector<QPointer<QObject>> components_;  // by index in the description
};

}  // namespace kelvaro
