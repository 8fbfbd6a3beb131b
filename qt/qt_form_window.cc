#include "qt_form_window.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <map>

#include "qt_text.h"

namespace {

// The frame of a Windows form at 96 dpi, which the description's outer size
// includes: a 4-pixel border on each side and a 23-pixel caption.
constexpr int kFrameWidth = 2 * 4;
constexpr int kFrameHeight = 2 * 4 + 23;

QFont MakeFont(const FontDescription& description) {
  QFont font(
      QString::fromUtf8(description.name.data(), static_cast<qsizetype>(description.name.size())));
  // A negative height is the character height, a positive one the cell
  // height; Qt's pixel size is the nearer of the two, and a tiny cell height
  // stays tiny.
  font.setPixelSize(std::max(1, description.height < 0 ? -description.height : description.height));
  return font;
}

// A label that reports left-button clicks.
class ClickableLabel final : public QLabel {
 public:
  ClickableLabel(QWidget* parent, std::function<void()> on_click)
      : QLabel(parent), on_click_(std::move(on_click)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      on_click_();
    }
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> on_click_;
};

// The user may type or paste up to `limit` characters; a longer text that the
// program sets is shown whole, and the user can only shorten it.
void LimitTyping(QLineEdit* edit, int limit) {
  edit->setMaxLength(limit);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString& text) {
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
  });
}

void Place(QWidget* widget, const ComponentDescription& description) {
  widget->setObjectName(ToQString(description.name));
  widget->setGeometry(description.bounds.left, description.bounds.top, description.bounds.width,
                      description.bounds.height);
  if (description.font) widget->setFont(MakeFont(*description.font));
  if (description.cursor == Cursor::kHandPoint) widget->setCursor(Qt::PointingHandCursor);
}

}  // namespace

QtFormWindow::QtFormWindow(const FormDescription& description, ClickSink on_click)
    : window_(std::make_unique<QMainWindow>()), components_(description.components.size()) {
  window_->setObjectName(ToQString(description.name));
  window_->setWindowTitle(ToQString(description.caption));
  window_->setFont(MakeFont(description.font));
  auto* client = new QWidget(window_.get());
  window_->setCentralWidget(client);

  std::map<int, QWidget*> tab_stops;
  int bottom = 0;
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    const ComponentDescription& component = description.components[index];
    auto click = [on_click, index] { on_click(index); };
    QObject* object = nullptr;
    switch (component.kind) {
      case ComponentKind::kLabel: {
        QLabel* label =
            component.on_click.empty() ? new QLabel(client) : new ClickableLabel(client, click);
        Place(label, component);
        label->setTextFormat(Qt::PlainText);
        label->setText(ToQString(component.caption));
        if (!component.caption.empty()) label->adjustSize();
        object = label;
        break;
      }
      case ComponentKind::kEdit: {
        auto* edit = new QLineEdit(client);
        Place(edit, component);
        LimitTyping(edit, component.max_length > 0 ? component.max_length : 32767);
        object = edit;
        break;
      }
      case ComponentKind::kButton: {
        auto* button = new QPushButton(ToQString(component.caption), client);
        Place(button, component);
        if (!component.on_click.empty()) QObject::connect(button, &QPushButton::clicked, click);
        object = button;
        break;
      }
      case ComponentKind::kMainMenu:
        window_->menuBar()->setObjectName(ToQString(component.name));
        object = window_->menuBar();
        break;
      case ComponentKind::kMenuItem: {
        QAction* action = window_->menuBar()->addAction(ToQString(component.caption));
        action->setObjectName(ToQString(component.name));
        if (!component.on_click.empty()) QObject::connect(action, &QAction::triggered, click);
        object = action;
        break;
      }
    }
    components_[index] = object;
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->parent() == client) {
      bottom = std::max(bottom, component.bounds.top + component.bounds.height);
      if (component.tab_order >= 0) {
        tab_stops[component.tab_order] = widget;
      } else {
        widget->setFocusPolicy(Qt::NoFocus);
      }
    }
  }
  for (auto it = tab_stops.begin(); it != tab_stops.end() && std::next(it) != tab_stops.end();
       ++it) {
    QWidget::setTabOrder(it->second, std::next(it)->second);
  }

  // The description's outer size less the frame is the client area, menu
  // bar included; whatever the menu bar's font needs, every component keeps
  // its room.
  const int client_width = description.bounds.width - kFrameWidth;
  const int menu_height = window_->menuBar()->sizeHint().height();
  const int client_height =
      std::max(description.bounds.height - kFrameHeight, menu_height + bottom + 2);
  window_->move(description.bounds.left, description.bounds.top);
  if (description.fixed_size) {
    window_->setFixedSize(client_width, client_height);
  } else {
    window_->resize(client_width, client_height);
  }
}

QtFormWindow::~QtFormWindow() = default;

std::string QtFormWindow::Text(std::size_t component) const {
  QObject* object = components_.at(component);
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return ToUtf8(edit->text());
  if (auto* label = qobject_cast<QLabel*>(object)) return ToUtf8(label->text());
  return {};
}

void QtFormWindow::SetText(std::size_t component, std::string_view text) {
  QObject* object = components_.at(component);
  if (auto* edit = qobject_cast<QLineEdit*>(object)) {
    // Raise the limit first, or setText would cut the text to it.
    edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(ToQString(text).size())));
    edit->setText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    label->setText(ToQString(text));
    label->adjustSize();
  }
}

void QtFormWindow::Show() { window_->show(); }

void QtFormWindow::Close() { window_->close(); }

void QtFormWindow::OpenUrl(std::string_view url) {
  QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode));
}
