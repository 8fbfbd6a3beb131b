// Soak: drives the real main form through many Calculate clicks with random
// inputs, answering every notice and report as it appears, and prints what
// happened and how resident memory moved. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/release/qt/kelvaro_soak [CLICKS] [SEED] [POOL]
// Random characters come from the first POOL code points (default: the whole
// BMP below the surrogates).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "application.h"
#include "qt_platform.h"
#include "start.h"
#include "tform1.h"

namespace kelvaro {
namespace {

// Resident memory in KiB, split into anonymous pages (heap) and pages of
// mapped files (libraries, fonts).
struct Resident {
  long anonymous = -1;
  long files = -1;
  long Total() const { return anonymous + files; }
};

Resident ResidentNow() {
  std::ifstream status("/proc/self/status");
  Resident resident;
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("RssAnon:", 0) == 0) resident.anonymous = std::stol(line.substr(8));
    if (line.rfind("RssFile:", 0) == 0) resident.files = std::stol(line.substr(8));
  }
  return resident;
}

// Closes every message box as soon as it shows, counting notices (no icon)
// and reports (stop icon).
class BoxCloser : public QObject {
 public:
  int notices = 0;
  int reports = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(object)) {
        ++(box->icon() == QMessageBox::Critical ? reports : notices);
        QTimer::singleShot(0, box, [box] { box->accept(); });
      }
    }
    return false;
  }
};

class InputMaker {
 public:
  // `character_pool`: how many of the BMP's first code points random
  // characters come from.
  InputMaker(unsigned seed, int character_pool) : character_pool_(character_pool), random_(seed) {}

  QString Next() {
    switch (Pick(6)) {
      case 0:  // a valid date, compact
        return QString::asprintf("%04d%02d%02d", Pick(10000), 1 + Pick(12), 1 + Pick(28));
      case 1:  // a valid date, canonical
        return QString::asprintf("%04d-%02d-%02d", Pick(10000), 1 + Pick(12), 1 + Pick(28));
      case 2:  // a date that may not exist
        return QString::asprintf("%04d-%02d-%02d", Pick(10000), Pick(100), Pick(100));
      case 3:  // malformed: short, long, odd separators
        return QString("2009/12/24 2009-2-5 200912240 2009122 20091224000 2009-ab-01")
            .split(' ')
            .at(Pick(6));
      case 4: {  // random printable ASCII
        QString text;
        for (int n = Pick(13); n > 0; --n) text += QChar(32 + Pick(95));
        return text;
      }
      default: {  // random characters from the character pool
        QString text;
        for (int n = Pick(11); n > 0; --n) {
          text += QChar(static_cast<char16_t>(1 + Pick(character_pool_)));
        }
        return text;
      }
    }
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int character_pool_;
  std::mt19937 random_;
};

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  const int clicks = argc > 1 ? std::stoi(argv[1]) : 10000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 20091224u;
  const int character_pool = argc > 3 ? std::stoi(argv[3]) : 0xD7FF;

  QtPlatform platform;
  Application application(platform);
  application.Initialize();
  application.SetTitle("Kelvaro");
  application.CreateForm(Form1, MakeTForm1);
  Form1->Show();
  QMainWindow* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "Form1") window = qobject_cast<QMainWindow*>(widget);
  }
  auto* start = window->findChild<QLineEdit*>("Edit1");
  auto* end = window->findChild<QLineEdit*>("Edit2");
  auto* calculate = window->findChild<QPushButton*>("Button1");
  auto* result = window->findChild<QLabel*>("Label4");

  BoxCloser closer;
  qt.installEventFilter(&closer);
  InputMaker inputs(seed, character_pool);

  const Resident at_start = ResidentNow();
  Resident after_warm_up = at_start;
  int unusable = 0;
  int counts = 0;
  for (int click = 1; click <= clicks; ++click) {
    start->setText(inputs.Next());
    end->setText(inputs.Next());
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCoreApplication::processEvents();
    const bool usable = window->isVisible() && window->isEnabled() && calculate->isEnabled() &&
                        QApplication::activeModalWidget() == nullptr;
    unusable += usable ? 0 : 1;
    counts += result->text().isEmpty() ? 0 : 1;
    if (click == 500) after_warm_up = ResidentNow();
  }
  const Resident at_end = ResidentNow();

  std::printf("clicks: %d (seed %u, characters from the first %d code points)\n", clicks, seed,
              character_pool);
  std::printf("counts shown: %d\nnotices: %d\nreports: %d\n", counts, closer.notices,
              closer.reports);
  std::printf("clicks that left the window unusable: %d\n", unusable);
  for (const auto& [what, resident] : {std::pair{"at start", at_start},
                                       {"after 500 clicks", after_warm_up},
                                       {"at the end", at_end}}) {
    std::printf("resident memory %-16s %6ld KiB (heap %6ld KiB, mapped files %6ld KiB)\n", what,
                resident.Total(), resident.anonymous, resident.files);
  }
  const long growth = at_end.Total() - after_warm_up.Total();
  std::printf("growth after warm-up: %ld KiB (%s)\n", growth,
              growth > 1024 ? "FINDING: more than 1 MiB" : "within 1 MiB");
  return unusable == 0 && growth <= 1024 ? 0 : 1;
}
