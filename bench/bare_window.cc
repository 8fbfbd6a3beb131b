// The floor Qt itself sets: a plain Qt Widgets window with the same widgets,
// texts and geometry as Kelvaro's, read from the same form description, and
// nothing else (no platform layer, no logic, no fonts or locale of its own).
// bench/startup.py measures both.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "form_plan.h"
#include "tform1_form.h"

namespace kelvaro {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const FormPlan plan(kTForm1Form);
  QMainWindow window;
  window.setWindowTitle(Text(kTForm1Form.caption));
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  for (const ComponentDescription& c : kTForm1Form.components) {
    const Bounds& b = c.bounds;
    switch (c.kind) {
      case ComponentKind::kLabel:
        (new QLabel(Text(c.caption), client))->move(b.left, b.top);
        break;
      case ComponentKind::kEdit:
        (new QLineEdit(client))->setGeometry(b.left, b.top, b.width, b.height);
        break;
      case ComponentKind::kButton:
        (new QPushButton(Text(c.caption), client))->setGeometry(b.left, b.top, b.width, b.height);
        break;
      case ComponentKind::kMenuItem:
        window.menuBar()->addAction(Text(c.caption));
        break;
      case ComponentKind::kMainMenu:
        break;
    }
  }
  window.move(kTForm1Form.bounds.left, kTForm1Form.bounds.top);
  window.setFixedSize(plan.client_width, plan.client_height);
  window.show();
  return QApplication::exec();
}
