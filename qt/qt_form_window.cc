#include "qt_form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QValidator>
#include <algorithm>
#include <map>

#include "input_limit.h"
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

// A status (FormDescription::IsStatus). Its accessible name is its own text,
// empty while it is empty, and each new text is shown anew to assistive
// technology as a notification: screen readers speak a notification when it
// shows, and do not speak a name change of an object without focus.
class StatusLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  void Announce() {
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
};

class StatusAccessible final : public QAccessibleWidget {
 public:
  explicit StatusAccessible(StatusLabel* label)
      : QAccessibleWidget(label, QAccessible::Notification) {}

  // Qt names a label without text by the label that names it; a status is
  // named by its own text alone, so its caption is not read twice.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }

  static QAccessibleInterface* Create(const QString& /*class_name*/, QObject* object) {
    auto* label = dynamic_cast<StatusLabel*>(object);
    return label ? new StatusAccessible(label) : nullptr;  // Qt's registry owns it
  }
};

// Holds what the user types, pastes or drops into an edit to its limit in
// whole characters; a text the program writes is announced first with
// Written and kept whole. Qt's own maxLength counts UTF-16 units and would
// cut both an emoji and the program's long write-backs.
class InputLimit final : public QValidator {
 public:
  InputLimit(QLineEdit* edit, int limit)
      : QValidator(edit), limit_(static_cast<std::size_t>(limit)) {}

  void Written(std::string_view text) const { limit_.Written(text); }

  State validate(QString& input, int& pos) const override {
    if (const std::optional<LimitedEdit> kept = limit_.UserChanged(ToUtf8(input))) {
      input = ToQString(kept->text);
      pos =
          static_cast<int>(ToQString(std::string_view(kept->text).substr(0, kept->cursor)).size());
    }
    return Acceptable;
  }

 private:
  // Validation is how Qt tells of every change, so the limit's memory of the
  // text before it changes in the const validate.
  mutable EditLimit limit_;
};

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
  static const bool status_accessible_installed =
      (QAccessible::installFactory(&StatusAccessible::Create), true);
  (void)status_accessible_installed;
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
        QLabel* label = description.IsStatus(index)  ? new StatusLabel(client)
                        : component.on_click.empty() ? new QLabel(client)
                                                     : new ClickableLabel(client, click);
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
        if (component.max_length > 0)
          edit->setValidator(new InputLimit(edit, component.max_length));
        object = edit;
        break;
      }
      case ComponentKind::kButton: {
        auto* button = new QPushButton(ToQString(component.caption), client);
        Place(button, component);
        if (!component.on_click.empty()) QObject::connect(button, &QPushButton::clicked, click);
        button->setDefault(component.is_default);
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
  ConnectDefaultButton(description, on_click);
  NameByLabels(description);

  // The description's outer size less the frame is the client area, menu
  // bar included; whatever the menu bar's font needs, every component keeps
  // its room.
  const int client_width = description.bounds.width - kFrameWidth;
  const int menu_height = window_->menuBar()->sizeHint().height();
  const int client_height =
      std::max(description.bounds.height - kFrameHeight, menu_height + bottom + 2);
  // The designed place, moved just enough to stay on a small screen.
  const QScreen* screen =
      QGuiApplication::screenAt({description.bounds.left, description.bounds.top});
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const Bounds place =
      area.isEmpty()
          ? description.bounds
          : FitInside(description.bounds, {area.x(), area.y(), area.width(), area.height()});
  window_->move(place.left, place.top);
  if (description.fixed_size) {
    window_->setFixedSize(client_width, client_height);
  } else {
    window_->resize(client_width, client_height);
  }
}

void QtFormWindow::ConnectDefaultButton(const FormDescription& description,
                                        const ClickSink& on_click) {
  const auto button = std::find_if(description.components.begin(), description.components.end(),
                                   [](const ComponentDescription& c) { return c.is_default; });
  if (button == description.components.end()) return;
  // Enter in an edit clicks the default button. The key press that dismisses
  // a message box never reaches an edit, so it cannot start another click.
  const auto index = static_cast<std::size_t>(button - description.components.begin());
  for (const QPointer<QObject>& component : components_) {
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
      QObject::connect(edit, &QLineEdit::returnPressed, [on_click, index] { on_click(index); });
    }
  }
}

void QtFormWindow::NameByLabels(const FormDescription& description) {
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    const std::size_t target = description.IndexOf(description.components[index].focus_control);
    if (target == description.components.size()) continue;
    // Qt's accessibility reads a buddy's label as its name, and reports the
    // label as a labelling relation of any widget.
    qobject_cast<QLabel*>(components_[index])
        ->setBuddy(qobject_cast<QWidget*>(components_[target]));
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
    if (auto* limit = dynamic_cast<const InputLimit*>(edit->validator())) {
      limit->Written(text);
    }
    edit->setText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    label->setText(ToQString(text));
    label->adjustSize();
    if (auto* status = dynamic_cast<StatusLabel*>(label)) status->Announce();
  }
}

void QtFormWindow::Show() { window_->show(); }

void QtFormWindow::Close() { window_->close(); }

void QtFormWindow::OpenUrl(std::string_view url) {
  QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode));
}
