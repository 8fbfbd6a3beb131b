#include "qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include "qt_form_window.h"
#include "qt_text.h"

namespace kelvaro {

void QtPlatform::Initialize() {
  // Qt's own texts, such as the OK button of message boxes, in the desktop's
  // language; they stay English where no translation is installed.
  if (qt_translator_.load(QLocale::system(), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_translator_);
  }
  QApplication::setWindowIcon(QIcon(":/icons/kelvaro.svg"));
  // Lets the desktop match the windows to the installed entry and its icon.
  QGuiApplication::setDesktopFileName("org.kelvaro.Kelvaro");
}

void QtPlatform::SetTitle(std::string_view title) {
  // The application name, not Qt's display name: on X11 the display name is
  // appended to every window title, and notice captions must stand alone.
  QApplication::setApplicationName(ToQString(title));
}

std::unique_ptr<FormWindow> QtPlatform::CreateFormWindow(const FormPlan& plan, FormEvents& events) {
  return std::make_unique<QtFormWindow>(plan, events);
}

void QtPlatform::RunLoop() {
  // Closing the main form closes the last window, which ends the loop.
  QApplication::setQuitOnLastWindowClosed(true);
  QApplication::exec();
}

void QtPlatform::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  QMessageBox box;
  box.setObjectName("MessageBox");
  box.setWindowTitle(ToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon(icon == MessageIcon::kStop ? QMessageBox::Critical : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

CivilDate QtPlatform::Today() const {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

}  // namespace kelvaro
