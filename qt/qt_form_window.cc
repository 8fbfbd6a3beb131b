#include "qt_form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

#include "qt_text.h"

namespace kelvaro {

namespace {

QFont MakeFont(const FontDescription& description) {
  // A family that is not installed (a Windows form's usual MS Sans Serif on
  // Linux) would send fontconfig looking for a substitute at start-up, to
  // draw much as the application's default family does: that family, then.
  const QString family = ToQString(description.name);
  QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QApplication::font();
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

// A status (FormPlan::is_status). Its accessible name is its own text,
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

// Returns: `text` as a tooltip's rich text: escaped, its lines kept, none of
// them wrapped.
QString TipText(const QString& text) {
  if (text.isEmpty()) return {};
  return "<p style=\"white-space:nowrap\">" + text.toHtmlEscaped().replace('\n', "<br>") + "</p>";
}

// The form's client area. A label's details show as a tooltip over its
// whole row (the label, the label that names it, and the gap between), so
// that the mouse finds them anywhere on "间隔天数：" and the count. Plain
// text kept on its lines: nothing the program writes reads as markup, and
// no line breaks inside a number or a word.
class FormClient final : public QWidget {
 public:
  using QWidget::QWidget;

  void SetRowTip(QWidget* label, QWidget* caption, const QString& text) {
    auto tip =
        std::find_if(tips_.begin(), tips_.end(), [&](const RowTip& t) { return t.label == label; });
    if (tip == tips_.end()) tip = tips_.insert(tips_.end(), {label, caption, {}});
    tip->text = TipText(text);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const RowTip& tip : tips_) {
      QRect row = tip.label->geometry();
      if (tip.caption) row = row.united(tip.caption->geometry());
      if (!tip.text.isEmpty() && row.contains(help->pos())) {
        QToolTip::showText(help->globalPos(), tip.text, this, row);
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }

 private:
  struct RowTip {
    QPointer<QWidget> label;
    QPointer<QWidget> caption;
    QString text;
  };
  std::vector<RowTip> tips_;
};

// Names, places and dresses a widget as its description says.
void Configure(QWidget* widget, const ComponentDescription& description) {
  widget->setObjectName(ToQString(description.name));
  widget->setGeometry(description.bounds.left, description.bounds.top, description.bounds.width,
                      description.bounds.height);
  if (description.font) widget->setFont(MakeFont(*description.font));
  if (description.cursor == Cursor::kHandPoint) widget->setCursor(Qt::PointingHandCursor);
}

}  // namespace

QtFormWindow::QtFormWindow(const FormPlan& plan, FormEvents& events)
    : plan_(plan),
      window_(std::make_unique<QMainWindow>()),
      components_(plan.description.components.size()) {
  const FormDescription& description = plan.description;
  static const bool status_accessible_installed =
      (QAccessible::installFactory(&StatusAccessible::Create), true);
  (void)status_accessible_installed;
  window_->setObjectName(ToQString(description.name));
  window_->setWindowTitle(ToQString(description.caption));
  window_->setFont(MakeFont(description.font));
  auto* client = new FormClient(window_.get());
  window_->setCentralWidget(client);

  int bottom = 0;
  for (std::size_t index = 0; index < description.components.size(); ++index) {
    const ComponentDescription& component = description.components[index];
    auto click = [&events, index] { events.Clicked(index); };
    QObject* object = nullptr;
    switch (component.kind) {
      case ComponentKind::kLabel: {
        QLabel* label = plan.is_status[index]        ? new StatusLabel(client)
                        : component.on_click.empty() ? new QLabel(client)
                                                     : new ClickableLabel(client, click);
        Configure(label, component);
        label->setTextFormat(Qt::PlainText);
        label->setText(ToQString(component.caption));
        if (!component.caption.empty()) label->adjustSize();
        object = label;
        break;
      }
      case ComponentKind::kEdit: {
        auto* edit = new QLineEdit(client);
        Configure(edit, component);
        // Only the user's changes: setText emits no textEdited.
        QObject::connect(edit, &QLineEdit::textEdited, [&events, index](const QString& text) {
          events.UserEdited(index, ToUtf8(text));
        });
        if (plan.default_button) {
          QObject::connect(edit, &QLineEdit::returnPressed,
                           [&events, button = *plan.default_button] { events.Clicked(button); });
        }
        object = edit;
        break;
      }
      case ComponentKind::kButton: {
        auto* button = new QPushButton(ToQString(component.caption), client);
        Configure(button, component);
        if (!component.on_click.empty()) QObject::connect(button, &QPushButton::clicked, click);
        button->setDefault(plan.default_button == index);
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
      if (component.tab_order < 0) widget->setFocusPolicy(Qt::NoFocus);
    }
  }
  for (std::size_t stop = 1; stop < plan.tab_order.size(); ++stop) {
    QWidget::setTabOrder(qobject_cast<QWidget*>(components_[plan.tab_order[stop - 1]]),
                         qobject_cast<QWidget*>(components_[plan.tab_order[stop]]));
  }
  for (std::size_t index = 0; index < components_.size(); ++index) {
    // Qt's accessibility reads a buddy's label as its name, and reports the
    // label as a labelling relation of any widget.
    if (const std::optional<std::size_t> label = plan.labelled_by[index]) {
      qobject_cast<QLabel*>(components_[*label])
          ->setBuddy(qobject_cast<QWidget*>(components_[index]));
    }
  }

  // Whatever the menu bar's font needs, every component keeps its room.
  const int menu_height = window_->menuBar()->sizeHint().height();
  const int client_height = std::max(plan.client_height, menu_height + bottom + 2);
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
    window_->setFixedSize(plan.client_width, client_height);
  } else {
    window_->resize(plan.client_width, client_height);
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
    edit->setText(ToQString(text));
  } else if (auto* label = qobject_cast<QLabel*>(object)) {
    label->setText(ToQString(text));
    label->adjustSize();
    if (auto* status = dynamic_cast<StatusLabel*>(label)) status->Announce();
  }
}

void QtFormWindow::SetDetails(std::size_t component, std::string_view details) {
  if (auto* widget = qobject_cast<QWidget*>(components_.at(component))) {
    auto* client = static_cast<FormClient*>(window_->centralWidget());
    const std::optional<std::size_t> caption = plan_.labelled_by[component];
    client->SetRowTip(widget, caption ? qobject_cast<QWidget*>(components_.at(*caption)) : nullptr,
                      ToQString(details));
    widget->setAccessibleDescription(ToQString(details));
  }
}

void QtFormWindow::SetCaret(std::size_t component, std::size_t at) {
  if (auto* edit = qobject_cast<QLineEdit*>(components_.at(component))) {
    edit->setCursorPosition(static_cast<int>(ToQString(ToUtf8(edit->text()).substr(0, at)).size()));
  }
}

void QtFormWindow::Show() { window_->show(); }

void QtFormWindow::Close() { window_->close(); }

void QtFormWindow::OpenUrl(std::string_view url) {
  QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode));
}

}  // namespace kelvaro
