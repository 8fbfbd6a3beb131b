// The main form on real Qt widgets (offscreen platform): every notice and
// report goes through the real message box, which a timer answers.
#include "tform1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <stdexcept>

#include "application.h"
#include "form_plan.h"
#include "notices.h"
#include "qt_platform.h"
#include "start.h"
#include "tform1_form.h"
#include "tform1_scenarios.h"

namespace kelvaro {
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

Box Warning(std::string_view text) {
  return {QString::fromUtf8(kWarningCaption.data(), static_cast<qsizetype>(kWarningCaption.size())),
          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::NoIcon,
          1, true};
}

Box Report(const char* text) {
  return {"Kelvaro", QString::fromUtf8(text), QMessageBox::Critical, 1, true};
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

class TForm1Test : public QObject {
  Q_OBJECT

 private:
  QtPlatform platform_;
  std::unique_ptr<Application> application_;
  QMainWindow* window_ = nullptr;
  QDate started_on_;  // the date just before the form was created
  const std::vector<Scenario> scenarios_ = TForm1Scenarios();

  template <class T>
  T* Child(const char* name) {
    auto* child = window_->findChild<T*>(name);
    if (!child) qFatal("no %s", name);
    return child;
  }

  // Types `text` key by key; a key beyond Latin-1 carries its character as
  // an input method's would.
  void Type(const char* field, const char* text) {
    auto* edit = Child<QLineEdit>(field);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : QString::fromUtf8(text)) {
      if (c.unicode() < 0x80) {
        QTest::keyClick(edit, static_cast<char>(c.unicode()));
      } else {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }

  // The result label's details, as a screen reader reads them.
  QString details() {
    return QAccessible::queryAccessibleInterface(Child<QWidget>("Label4"))
        ->text(QAccessible::Description);
  }

  void Calculate(const char* start, const char* end) {
    Type("Edit1", start);
    Type("Edit2", end);
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
  }

  // The tooltip over the row of the label `name`: on its caption (the label
  // that names it), in the gap before it and on it, the details whole, each
  // line on one line.
  void CheckRowTooltip(const char* name, const QString& details) {
    auto* label = Child<QWidget>(name);
    auto* caption = Child<QWidget>("Label3");
    QWidget* client = label->parentWidget();
    const int y = label->geometry().center().y();
    for (const int x : {caption->geometry().left() + 2,
                        (caption->geometry().right() + label->geometry().left()) / 2,
                        label->geometry().left() + 1}) {
      QHelpEvent help(QEvent::ToolTip, QPoint(x, y), client->mapToGlobal(QPoint(x, y)));
      QApplication::sendEvent(client, &help);
      if (details.isEmpty()) {
        QVERIFY2(!QToolTip::isVisible(), qPrintable(QString("a tooltip at x %1").arg(x)));
        continue;
      }
      QVERIFY2(QToolTip::isVisible(), qPrintable(QString("no tooltip at x %1").arg(x)));
      QCOMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), details);
      for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (!tip->inherits("QLabel") || !tip->isVisible()) continue;
        const int lines = static_cast<int>(details.count('\n')) + 1;
        QVERIFY2(tip->sizeHint().height() < (lines + 1) * tip->fontMetrics().lineSpacing(),
                 "a line of the details broke");
      }
      QToolTip::hideText();
    }
  }

  QString TextOf(const char* name) {
    if (auto* edit = window_->findChild<QLineEdit*>(name)) return edit->text();
    return Child<QLabel>(name)->text();
  }

  // Pastes `text` with Ctrl+V over the selection from `from` to `to` (-1:
  // the end) of the field `name`.
  void Paste(const char* name, const QString& text, int from, int to) {
    QApplication::clipboard()->setText(text);
    auto* edit = Child<QLineEdit>(name);
    edit->setSelection(from, (to < 0 ? static_cast<int>(edit->text().size()) : to) - from);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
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

  void scenarios_data() {
    QTest::addColumn<int>("index");
    for (std::size_t index = 0; index < scenarios_.size(); ++index) {
      QTest::newRow(scenarios_[index].name.c_str()) << static_cast<int>(index);
    }
  }

  // Each of the shared table's scenarios on a fresh form.
  void scenarios() {
    QFETCH(int, index);
    BoxAnswerer answerer;
    for (const ScenarioStep& step : scenarios_[static_cast<std::size_t>(index)].steps) {
      const std::vector<std::string>& args = step.args;
      const char* name = args.at(0).c_str();
      const qsizetype before = answerer.boxes.size();
      if (step.verb == "type") {
        Type(name, args.at(1).c_str());
      } else if (step.verb == "paste") {
        Paste(name, QString::fromUtf8(args.at(1)), std::stoi(args.at(2)), std::stoi(args.at(3)));
      } else if (step.verb == "click") {
        if (window_->findChild<QAction*>(name)) {
          ClickMenu(name);
        } else {
          QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton);
        }
      } else if (step.verb == "enter") {
        QTest::keyClick(Child<QLineEdit>(name), Qt::Key_Return);
      } else if (step.verb == "shows") {
        // Bytes that are not valid UTF-8 show as Qt's decoder makes them.
        QCOMPARE(TextOf(name), QString::fromUtf8(args.at(1)));
      } else if (step.verb == "details") {
        // A screen reader's description, and a tooltip for the mouse.
        auto* widget = Child<QWidget>(name);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description),
                 QString::fromUtf8(args.at(1)));
        CheckRowTooltip(name, QString::fromUtf8(args.at(1)));
      }
      QList<Box> expected;
      for (const ExpectedBox& box : step.boxes) {
        expected.append({QString::fromUtf8(box.caption), QString::fromUtf8(box.text),
                         box.stop ? QMessageBox::Critical : QMessageBox::NoIcon, 1, true});
      }
      QCOMPARE(answerer.boxes.mid(before), expected);
    }
  }

  // The user's calendar folder, read for the window's first count: its years
  // count in the details, which name the file that gave them, and a file it
  // cannot use is named there, in the window's language.
  void detailsCountByTheCalendarFolder() {
    QTemporaryDir data;
    const QString folder = data.path() + "/kelvaro/calendars";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(KELVARO_TESTDATA "/calendars/cn-2100.json", folder + "/cn-2100.json"));
    QFile bad(folder + "/cn-2101.csv");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("2101-01-01,元旦\n");
    bad.close();
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    cleanup();
    init();
    Calculate("2100-02-01", "2100-03-01");
    const QString counted =
        "含首尾共29天\n1个月，即4周\n"
        "工作日16天，法定节假日4天，休息日8天（不计截止日；按日历文件cn-2100.json）\n"
        "2100-02-01：农历腊月廿三\n2100-03-01：农历正月廿一";
    QCOMPARE(details(), counted + "\n以下日历文件有误，未用：\n" + folder +
                            "/cn-2101.csv第1行：应为 date,name,off 三项");
    // The file fixed in place, in the same window: the next count reads the
    // folder again, and the file counts.
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("2101-01-01,元旦,1\n");
    bad.close();
    Calculate("2100-02-01", "2100-03-01");
    QCOMPARE(details(), counted);
    Calculate("2100-12-27", "2101-01-04");
    QVERIFY(details().contains("（不计截止日；按日历文件cn-2100.json、cn-2101.csv）"));
    // A file that goes against the law counts, each such day in the details.
    QFile lawless(folder + "/cn-2099.csv");
    QVERIFY(lawless.open(QIODevice::WriteOnly));
    lawless.write("2099-06-15,x,1\n");
    lawless.close();
    Calculate("2100-02-01", "2100-03-01");
    qputenv("XDG_DATA_HOME", saved);
    QVERIFY2(
        details().startsWith(counted + "\n以下日历文件与法定节假日不符，仍然使用：\n" + folder +
                             "/cn-2099.csv：2099-01-01是法定节假日（元旦），却不放假\n"),
        qPrintable(details()));
  }

  // Calendar files that come after a count (the page's, fetched late): a
  // count shown by the weekend for a year they give is shown again by them.
  void lateCalendarsCountTheShownSpanAgain() {
    QTemporaryDir data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    cleanup();
    init();
    Calculate("2100-02-01", "2100-03-01");
    const QString dates = "\n2100-02-01：农历腊月廿三\n2100-03-01：农历正月廿一";
    QCOMPARE(details(),
             "含首尾共29天\n1个月，即4周\n"
             "工作日20天，法定节假日4天（不计截止日；仅除周末；2100年的节假日安排未知）" +
                 dates);
    std::vector<CalendarFileResult> files;
    files.push_back(LoadCalendarFile(KELVARO_TESTDATA "/calendars/cn-2100.json"));
    files.push_back(LoadCalendarFile(data.path().toStdString() + "/missing.csv"));
    Form1->AddCalendarFiles(std::move(files));
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(details(),
             "含首尾共29天\n1个月，即4周\n"
             "工作日16天，法定节假日4天，休息日8天（不计截止日；按日历文件cn-2100.json）" +
                 dates + "\n以下日历文件有误，未用：\n" + data.path() + "/missing.csv：无法读取");
    QCOMPARE(Child<QLabel>("Label4")->text(), "28天");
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
    QCOMPARE(answerer.boxes, QList<Box>{Warning(kEmptyFieldNotice)});
    QCOMPARE(clicks_while_shown, 0);
    QVERIFY(window_->isVisible());
  }

  // A key typed into a write-back longer than the limit finds no room until
  // the text is shortened.
  void typingIntoALongWriteBackWaitsForRoom() {
    BoxAnswerer answerer;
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

  // The Enter that dismisses a notice must not start the command again, or
  // the notice would come back at once.
  void enterThatDismissesANoticeStartsNothing() {
    BoxAnswerer answerer(Qt::Key_Return);
    Type("Edit1", "2009122");
    Type("Edit2", "2010-01-01");
    QTest::keyClick(Child<QLineEdit>("Edit1"), Qt::Key_Return);
    QTest::qWait(200);
    QCOMPARE(answerer.boxes, QList<Box>{Warning(kTooShortNotice)});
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
    QCOMPARE(window_->windowTitle(), QString::fromUtf8(kTForm1Form.caption));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    int menu_items = 0;
    for (const ComponentDescription& component : kTForm1Form.components) {
      const QString name = QString::fromUtf8(component.name);
      const Bounds& b = component.bounds;
      const FontDescription& font = component.font ? *component.font : kTForm1Form.font;
      switch (component.kind) {
        case ComponentKind::kMenuItem:
          ++menu_items;
          QCOMPARE(Child<QAction>(component.name.data())->text(),
                   QString::fromUtf8(component.caption));
          break;
        case ComponentKind::kMainMenu:
          break;
        case ComponentKind::kLabel: {
          // A label's size follows its caption.
          auto* label = Child<QLabel>(component.name.data());
          QCOMPARE(label->pos(), QPoint(b.left, b.top));
          QCOMPARE(label->font().pixelSize(), std::abs(font.height));
          QCOMPARE(label->cursor().shape(), component.cursor == Cursor::kHandPoint
                                                ? Qt::PointingHandCursor
                                                : Qt::ArrowCursor);
          break;
        }
        case ComponentKind::kEdit:
        case ComponentKind::kButton: {
          auto* widget = Child<QWidget>(component.name.data());
          QVERIFY2(widget->geometry() == QRect(b.left, b.top, b.width, b.height), qPrintable(name));
          QCOMPARE(widget->font().pixelSize(), std::abs(font.height));
          break;
        }
      }
    }
    QCOMPARE(window_->menuBar()->actions().size(), menu_items);
    // Every component shows whole inside the client area.
    const QRect client = window_->centralWidget()->rect();
    for (QWidget* widget : window_->centralWidget()->findChildren<QWidget*>()) {
      QVERIFY2(client.contains(widget->geometry()), qPrintable(widget->objectName()));
      if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
      }
    }
    // Tab goes round the plan's tab order.
    const std::vector<std::size_t> tab_order = FormPlan(kTForm1Form).tab_order;
    const auto name_at = [&](std::size_t stop) {
      return QString::fromUtf8(kTForm1Form.components[tab_order[stop % tab_order.size()]].name);
    };
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    Child<QWidget>(name_at(0).toUtf8().constData())->setFocus();
    for (std::size_t stop = 1; stop <= tab_order.size(); ++stop) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), name_at(stop));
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
