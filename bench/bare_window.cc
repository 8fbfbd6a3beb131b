// The floor Qt itself sets: a plain Qt Widgets window with the same widgets,
// texts and geometry as Kelvaro's, and nothing else (no framework, no logic,
// no fonts or locale of its own). bench/startup.py measures both.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Kelvaro");
  window.menuBar()->addAction(QString::fromUtf8("说明"));
  window.menuBar()->addAction(QString::fromUtf8("关于"));
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  const auto label = [client](const char* text, int left, int top) {
    (new QLabel(QString::fromUtf8(text), client))->move(left, top);
  };
  label("起始日期：", 24, 8);
  label("截止日期：", 24, 40);
  label("间隔天数：", 24, 72);
  label("", 96, 72);
  label("Designed by Tovaris", 128, 128);
  (new QLineEdit(client))->setGeometry(94, 0, 80, 21);
  (new QLineEdit(client))->setGeometry(94, 32, 80, 21);
  (new QPushButton(QString::fromUtf8("计算"), client))->setGeometry(16, 96, 75, 25);
  (new QPushButton(QString::fromUtf8("退出"), client))->setGeometry(112, 96, 75, 25);
  window.move(289, 143);
  window.setFixedSize(202, 164);
  window.show();
  return QApplication::exec();
}
