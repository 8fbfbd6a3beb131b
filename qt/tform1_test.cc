// The main form on real Qt widgets (offscreen platform): every notice and
// report goes through the real message box, which a timer answers.
#include "tform1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "application.h"
#include "qt_platform.h"
#include "start.h"

namespace {

struct Box {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
  bool application_modal;
  bool operator==(const Box&) const = default;
};

// Answers every message box as soon as it is up, keeping what it showed.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int key = Qt::Key_Return) : key_(key) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(5);
  }
  QList<Box> boxes;
  std::function<void(QMessageBox&)> while_shown;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.append({box->windowTitle(), box->text(), box->icon(),
                  static_cast<int>(box->buttons().size()),
                  box->windowModality() == Qt::ApplicationModal});
    if (while_shown) while_shown(*box);
    QTest::keyClick(box, static_cast<Qt::Key>(key_));
  }

  int key_;
  QTimer timer_;
};

Box Warning(const char* text) {
  return {"警告", QString::fromUtf8(text), QMessageBox::NoIcon, 1, true};
}

Box Report(const char* text) {
  return {"Kelvaro", QString::fromUtf8(text), QMessageBox::Critical, 1, true};
}

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private:
  QtPlatform platform_;
  std::unique_ptr<Application> application_;
  QMainWindow* window_ = nullptr;
  QDate started_on_;  // the date just before the form was created

  template <class T>
  T* Child(const char* name) {
    auto* child = window_->findChild<T*>(name);
    if (!child) qFatal("no %s", name);
    return child;
  }

  void Type(const char* field, const char* text) {
    auto* edit = Child<QLineEdit>(field);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }

  void Calculate(const char* start, const char* end) {
    Type("Edit1", start);
    Type("Edit2", end);
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
  }

  QString TextOf(const char* name) {
    if (auto* edit = window_->findChild<QLineEdit*>(name)) return edit->text();
    return Child<QLabel>(name)->text();
  }

  void ClickMenu(const char* name) {
    QMenuBar* bar = Child<QMenuBar>("MainMenu1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Child<QAction>(name)).center());
  }

 private slots:
  void init() {
    started_on_ = QDate::currentDate();
    application_ = std::make_unique<Application>(platform_);
    application_->Initialize();
    application_->SetTitle("Kelvaro");
    application_->CreateForm(Form1, MakeTForm1);
    Form1->Show();
    window_ = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "Form1") window_ = qobject_cast<QMainWindow*>(widget);
    }
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    application_.reset();
    QCOMPARE(Form1, nullptr);
  }

  void calculateRewritesBothFieldsAndCounts() {
    BoxAnswerer answerer;
    Calculate("20091224", "2010-01-01");
    QCOMPARE(TextOf("Edit1"), "2009-12-24");
    QCOMPARE(TextOf("Edit2"), "2010-01-01");
    QCOMPARE(TextOf("Label4"), QString::fromUtf8("8天"));
    QVERIFY(answerer.boxes.isEmpty());
  }

  void noticesComeOneAtATimeStartFieldFirst() {
    BoxAnswerer answerer;
    Calculate("2009122", "201001011");
    QCOMPARE(answerer.boxes,
             (QList<Box>{Warning("日期输入长度过短！"), Warning("日期输入格式有误！")}));
    QCOMPARE(TextOf("Edit1"), "2009122");
    QCOMPARE(TextOf("Edit2"), "2010-01-011");  // longer than the limit, shown whole
    QCOMPARE(TextOf("Label4"), "");
  }

  void noticeIsAModalBoxWithOneOkButtonAndNoIcon() {
    BoxAnswerer answerer(Qt::Key_Escape);
    int clicks_while_shown = 0;
    answerer.while_shown = [&](QMessageBox& box) {
      QCOMPARE(QApplication::activeModalWidget(), &box);
      QVERIFY(box.button(QMessageBox::Ok));
      // A click on the window underneath must not reach it.
      QWindow* window = window_->windowHandle();
      const QPoint exit = Child<QPushButton>("Button2")->mapTo(window_, QPoint(10, 10));
      QTest::mouseClick(window, Qt::LeftButton, {}, exit);
      clicks_while_shown += window_->isVisible() ? 0 : 1;
    };
    Calculate("", "2010-01-01");
    QCOMPARE(answerer.boxes, QList<Box>{Warning("起始日期或截止日期不能为空！")});
    QCOMPARE(clicks_while_shown, 0);
    QVERIFY(window_->isVisible());
  }

  void menuEntriesShowTheirNotices() {
    BoxAnswerer answerer;
    ClickMenu("N212");
    ClickMenu("N1");
    QCOMPARE(answerer.boxes,
             (QList<Box>{{"说明", "日期输入格式为\"YYYYMMDD\"或\"YYYY-MM-DD\"", QMessageBox::NoIcon,
                          1, true},
                         {"关于", "此工具仅供个人学习参考", QMessageBox::NoIcon, 1, true}}));
  }

  void conversionFailureIsReportedAndTheWindowWorksOn() {
    BoxAnswerer answerer;
    for (int run = 0; run < 2; ++run) {
      Calculate("2009-ab-01", "2009-12-24");
      QCOMPARE(TextOf("Edit1"), "2009-ab-01");
      QCOMPARE(TextOf("Label4"), "");
    }
    const Box report = Report("'ab' is not a valid integer value.");
    QCOMPARE(answerer.boxes, (QList<Box>{report, report}));
    Calculate("2009-12-24", "2010-01-01");
    QCOMPARE(TextOf("Label4"), QString::fromUtf8("8天"));
  }

  void typingStopsAtTenButWrittenTextsStayWhole() {
    BoxAnswerer answerer;
    Type("Edit2", "123456789012");
    QCOMPARE(TextOf("Edit2"), "1234567890");

    Calculate("200912240", "2010-01-01");
    auto* start = Child<QLineEdit>("Edit1");
    QCOMPARE(start->text(), "2009-12-240");
    QTest::keyClick(start, Qt::Key_End);
    QTest::keyClick(start, Qt::Key_5);
    QCOMPARE(start->text(), "2009-12-240");
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClick(start, Qt::Key_5);
    QCOMPARE(start->text(), "2009-12-24");
  }

  // Pastes `text` with Ctrl+V over the selection from `from` to `to` of the
  // field `name`.
  void Paste(const char* name, const QString& text, int from, int to) {
    QApplication::clipboard()->setText(text);
    auto* edit = Child<QLineEdit>(name);
    edit->setSelection(from, to - from);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }

  void pastesAreHeldToTenWholeCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("kept");
    const QString emoji = QString::fromUtf8("😀");
    const QString e_acute = QString::fromUtf8("e\u0301");
    QTest::newRow("beyond the limit") << "2009"
                                      << "ABCDEFGHIJKLMNOP" << 4 << 4 << "2009ABCDEF";
    QTest::newRow("an emoji that fits")
        << "2009-12-2" << emoji + emoji << 9 << 9 << "2009-12-2" + emoji;
    QTest::newRow("an emoji that does not") << "2009-12-20" << emoji << 10 << 10 << "2009-12-20";
    QTest::newRow("a combining sequence")
        << "2009-12-2" << e_acute + e_acute << 9 << 9 << "2009-12-2" + e_acute;
  }

  void pastesAreHeldToTenWholeCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, kept);
    Type("Edit2", typed.toUtf8().constData());
    Paste("Edit2", pasted, from, to);
    QCOMPARE(TextOf("Edit2"), kept);
  }

  // A write-back longer than the limit is the program's: a paste over all of
  // it is held to the limit, and a paste into it cannot make it grow.
  void pastesCannotGrowALongWriteBack() {
    BoxAnswerer answerer;
    Calculate("20091224", "2009122400");
    QCOMPARE(TextOf("Edit2"), "2009-12-2400");
    Paste("Edit2", "ABCDEFGHIJKLMNOP", 0, 12);
    QCOMPARE(TextOf("Edit2"), "ABCDEFGHIJ");
    Calculate("20091224", "2009122400");
    Paste("Edit2", "XYZ", 7, 7);
    QCOMPARE(TextOf("Edit2"), "2009-12-2400");
  }

  // Whatever the desktop's date format, the start field begins with today as
  // the tool itself writes dates, so a first Calculate counts from it.
  // A run across midnight may see either day.
  void startFieldHoldsTodayAsTheToolTakesIt() {
    const QDate today = QDate::fromString(TextOf("Edit1"), "yyyy-MM-dd");
    QVERIFY2(today == started_on_ || today == QDate::currentDate(), qPrintable(TextOf("Edit1")));
    QCOMPARE(TextOf("Edit2"), "");
    QCOMPARE(TextOf("Label4"), "");
    BoxAnswerer answerer;
    Type("Edit2", "2099-12-31");
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(answerer.boxes, QList<Box>{});
    QCOMPARE(TextOf("Label4"), QString::number(today.daysTo(QDate(2099, 12, 31))) + "天");
  }

  void okButtonSpeaksTheDesktopsLanguage() {
    BoxAnswerer answerer;
    QString ok;
    answerer.while_shown = [&](QMessageBox& box) { ok = box.button(QMessageBox::Ok)->text(); };
    ClickMenu("N1");
    QCOMPARE(answerer.boxes.size(), 1);
    const bool chinese_desktop = qgetenv("LANG").startsWith("zh_CN");
    QCOMPARE(ok, chinese_desktop ? QString::fromUtf8("确定") : QString("OK"));
  }

  void enterInADateFieldCalculates() {
    BoxAnswerer answerer;
    for (const char* field : {"Edit1", "Edit2"}) {
      Type("Edit1", "20091224");
      Type("Edit2", "2010-01-01");
      QTest::keyClick(Child<QLineEdit>(field), Qt::Key_Return);
      QCOMPARE(TextOf("Edit1"), "2009-12-24");
      QCOMPARE(TextOf("Label4"), QString::fromUtf8("8天"));
    }
    QVERIFY(answerer.boxes.isEmpty());
  }

  // The Enter that dismisses a notice must not start the command again, or
  // the notice would come back at once.
  void enterThatDismissesANoticeStartsNothing() {
    BoxAnswerer answerer(Qt::Key_Return);
    Type("Edit1", "2009122");
    Type("Edit2", "2010-01-01");
    QTest::keyClick(Child<QLineEdit>("Edit1"), Qt::Key_Return);
    QTest::qWait(200);
    QCOMPARE(answerer.boxes, QList<Box>{Warning("日期输入长度过短！")});
  }

  void fieldsAreNamedByTheirLabels() {
    const auto name = [this](const char* component) {
      return QAccessible::queryAccessibleInterface(Child<QWidget>(component))
          ->text(QAccessible::Name);
    };
    QVERIFY2(name("Edit1").startsWith(QString::fromUtf8("起始日期")), qPrintable(name("Edit1")));
    QVERIFY2(name("Edit2").startsWith(QString::fromUtf8("截止日期")), qPrintable(name("Edit2")));
    // The result label is labelled by its caption and reads as the count.
    BoxAnswerer answerer;
    Calculate("20091224", "2010-01-01");
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Child<QWidget>("Label4"));
    QCOMPARE(result->text(QAccessible::Name), QString::fromUtf8("8天"));
    QStringList labelled_by;
    for (const auto& [other, relation] : result->relations(QAccessible::Label)) {
      labelled_by << other->text(QAccessible::Name);
    }
    QCOMPARE(labelled_by, QStringList{QString::fromUtf8("间隔天数：")});
  }

  void windowShowsTheToolsIcon() { QVERIFY(!window_->windowIcon().pixmap(32).isNull()); }

  void layoutFollowsTheDescription() {
    QCOMPARE(window_->windowTitle(), "Kelvaro");
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->menuBar()->actions().size(), 2);
    QCOMPARE(Child<QLineEdit>("Edit1")->geometry(), QRect(94, 0, 80, 21));
    QCOMPARE(Child<QPushButton>("Button1")->geometry(), QRect(16, 96, 75, 25));
    QCOMPARE(Child<QPushButton>("Button2")->text(), QString::fromUtf8("退出"));
    QCOMPARE(Child<QLineEdit>("Edit1")->font().pixelSize(), 11);
    QCOMPARE(Child<QLabel>("Label5")->font().pixelSize(), 4);
    QCOMPARE(Child<QLabel>("Label5")->cursor().shape(), Qt::PointingHandCursor);
    // Every component shows whole inside the client area.
    const QRect client = window_->centralWidget()->rect();
    for (QWidget* widget : window_->centralWidget()->findChildren<QWidget*>()) {
      QVERIFY2(client.contains(widget->geometry()), qPrintable(widget->objectName()));
      if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
      }
    }
    // Tab order: start, end, Calculate, Exit.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    Child<QLineEdit>("Edit1")->setFocus();
    for (const char* next : {"Edit2", "Button1", "Button2", "Edit1"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
  }

  void exitButtonEndsTheLoop() {
    QTimer::singleShot(
        0, [this] { QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton); });
    application_->Run();  // returns only once the loop has ended
    QVERIFY(!window_->isVisible());
  }

  void startFailureIsReportedAndTheProgramEndsWithZero() {
    application_.reset();
    BoxAnswerer answerer;
    QCOMPARE(Start(platform_,
                   [](Application&) -> std::unique_ptr<TForm1> { throw Exception("form failed"); }),
             0);
    QCOMPARE(Start(platform_,
                   [](Application&) -> std::unique_ptr<TForm1> {
                     throw std::runtime_error("not ours");
                   }),
             0);
    QCOMPARE(answerer.boxes, (QList<Box>{Report("form failed."), Report("")}));
    QCOMPARE(Form1, nullptr);
  }
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
