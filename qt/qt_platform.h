#pragma once

#include <QTranslator>

#include "platform.h"

namespace kelvaro {

// The platform on Qt Widgets. A QApplication must exist for as long as this
// object is used.
class QtPlatform final : public Platform {
 public:
  void Initialize() override;
  void SetTitle(std::string_view title) override;
  std::unique_ptr<FormWindow> CreateFormWindow(const FormPlan& plan, FormEvents& events) override;
  void RunLoop() override;
  void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
  CivilDate Today() const override;

 private:
  QTranslator qt_translator_;
};

}  // namespace kelvaro
