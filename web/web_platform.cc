#include "web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "input_limit.h"

// The DOM side is KelvaroDom in form.js. Texts cross both ways as UTF-8
// with their length, through the browser's TextDecoder and TextEncoder:
// a write-back that splits a character shows U+FFFD, and a lone UTF-16
// surrogate in a field reads as U+FFFD, as on the desktop, and a NUL the
// user put in is a character like any other. (Emscripten's own helpers stop
// at a NUL and join a lone surrogate with the unit after it.) Names are
// ASCII and cross NUL-terminated.

// clang-format off
EM_JS(void, JsSetTitle, (const char* title, int length), {
  document.title = KelvaroDom.utf8(HEAPU8, title, length);
});
EM_JS(void, JsCreateForm, (int form, const char* name, const char* caption, int caption_length,
                           int left, int top, int width, int height, const char* font_name,
                           int font_height), {
  KelvaroDom.createForm(form, UTF8ToString(name), KelvaroDom.utf8(HEAPU8, caption, caption_length),
                        left, top, width, height, UTF8ToString(font_name), font_height);
});
EM_JS(void, JsAddComponent, (int form, int index, int kind, const char* name, int left, int top,
                             int width, int height, const char* caption, int caption_length,
                             int tab_order, int max_length, int hand, int font_height,
                             int clickable, int is_default, const char* label_for), {
  KelvaroDom.addComponent(form, index, kind, UTF8ToString(name), left, top, width, height,
                          KelvaroDom.utf8(HEAPU8, caption, caption_length), tab_order,
                          max_length, hand !== 0, font_height, clickable !== 0, is_default !== 0,
                          UTF8ToString(label_for));
});
EM_JS(void, JsNameBy, (int form, int label, int target), {
  KelvaroDom.nameBy(form, label, target);
});
EM_JS(char*, JsText, (int form, int index, int* length), {
  const bytes = KelvaroDom.utf8Bytes(KelvaroDom.text(form, index));
  const text = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, text);
  HEAP32[length >> 2] = bytes.length;
  return text;
});
EM_JS(void, JsSetText, (int form, int index, const char* text, int length, int cursor), {
  KelvaroDom.setText(form, index, KelvaroDom.utf8(HEAPU8, text, length), cursor);
});
EM_JS(void, JsShow, (int form), { KelvaroDom.show(form); });
EM_JS(void, JsClose, (int form), { KelvaroDom.close(form); });
EM_JS(void, JsDestroy, (int form), { KelvaroDom.destroy(form); });
EM_JS(void, JsOpenUrl, (const char* url, int length), {
  KelvaroDom.openUrl(KelvaroDom.utf8(HEAPU8, url, length));
});
EM_JS(int, JsToday, (), { return KelvaroDom.today(); });
EM_ASYNC_JS(int, JsNextEvent, (), { return await KelvaroDom.nextEvent(); });
EM_ASYNC_JS(void, JsShowMessage, (const char* text, int text_length, const char* caption,
                                  int caption_length, int stop), {
  await KelvaroDom.showMessage(KelvaroDom.utf8(HEAPU8, text, text_length),
                               KelvaroDom.utf8(HEAPU8, caption, caption_length), stop !== 0);
});
// clang-format on

namespace {

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// A NUL-terminated copy for the JavaScript side, which reads names whole.
std::string Terminated(std::string_view text) { return std::string(text); }

}  // namespace

// One form in the page. Components are named by their index, as everywhere.
class WebFormWindow final : public FormWindow {
 public:
  WebFormWindow(WebPlatform& platform, const FormDescription& description, ClickSink on_click)
      : platform_(platform),
        id_(static_cast<int>(platform.windows_.size())),
        on_click_(std::move(on_click)),
        limits_(description.components.size()) {
    platform_.windows_.push_back(this);
    for (std::size_t index = 0; index < description.components.size(); ++index) {
      limits_[index] =
          EditLimit(static_cast<std::size_t>(description.components[index].max_length));
    }
    const Bounds& b = description.bounds;
    JsCreateForm(id_, Terminated(description.name).c_str(), description.caption.data(),
                 Length(description.caption), b.left, b.top, b.width, b.height,
                 Terminated(description.font.name).c_str(), description.font.height);
    const std::size_t none = description.components.size();
    for (std::size_t index = 0; index < description.components.size(); ++index) {
      const ComponentDescription& c = description.components[index];
      // A label names an edit with <label for>, anything else for screen
      // readers (JsNameBy, below).
      const std::size_t target = description.IndexOf(c.focus_control);
      const bool for_edit =
          target != none && description.components[target].kind == ComponentKind::kEdit;
      JsAddComponent(id_, static_cast<int>(index), static_cast<int>(c.kind),
                     Terminated(c.name).c_str(), c.bounds.left, c.bounds.top, c.bounds.width,
                     c.bounds.height, c.caption.data(), Length(c.caption), c.tab_order,
                     c.max_length, c.cursor == Cursor::kHandPoint ? 1 : 0,
                     c.font ? c.font->height : 0, c.on_click.empty() ? 0 : 1, c.is_default ? 1 : 0,
                     for_edit ? Terminated(c.focus_control).c_str() : "");
    }
    for (std::size_t label = 0; label < description.components.size(); ++label) {
      const std::size_t target = description.IndexOf(description.components[label].focus_control);
      if (target != none) JsNameBy(id_, static_cast<int>(label), static_cast<int>(target));
    }
  }

  ~WebFormWindow() override {
    JsDestroy(id_);
    platform_.windows_[static_cast<std::size_t>(id_)] = nullptr;
  }

  std::string Text(std::size_t component) const override {
    int length = 0;
    const std::unique_ptr<char, decltype(&std::free)> text(
        JsText(id_, static_cast<int>(component), &length), &std::free);
    return std::string(text.get(), static_cast<std::size_t>(length));
  }

  void SetText(std::size_t component, std::string_view text) override {
    // The program's own text is kept whole, past any input limit.
    limits_[component].Written(text);
    JsSetText(id_, static_cast<int>(component), text.data(), Length(text), -1);
  }

  // The user changed an edit: what the input limit keeps of it stays.
  void UserEdited(std::size_t component) {
    const std::optional<LimitedEdit> kept = limits_[component].UserChanged(Text(component));
    if (!kept) return;
    JsSetText(id_, static_cast<int>(component), kept->text.data(), Length(kept->text),
              static_cast<int>(kept->cursor));
  }

  void Show() override { JsShow(id_); }

  // Takes the form away; for the main form, the message loop then returns
  // once the current click's handler has.
  void Close() override { JsClose(id_); }

  void OpenUrl(std::string_view url) override { JsOpenUrl(url.data(), Length(url)); }

  void Click(std::size_t component) { on_click_(component); }

 private:
  WebPlatform& platform_;
  int id_;
  ClickSink on_click_;
  std::vector<EditLimit> limits_;  // by index: the edits' input limits
};

void WebPlatform::Initialize() {}

void WebPlatform::SetTitle(std::string_view title) { JsSetTitle(title.data(), Length(title)); }

std::unique_ptr<FormWindow> WebPlatform::CreateFormWindow(const FormDescription& description,
                                                          ClickSink on_click) {
  return std::make_unique<WebFormWindow>(*this, description, std::move(on_click));
}

void WebPlatform::RunLoop() {
  // Each event is form id << 16 | component index, with kEdited set for a
  // change the user made to an edit and clear for a click, until the main
  // form has closed (-1).
  constexpr int kEdited = 1 << 30;
  for (int event = JsNextEvent(); event >= 0; event = JsNextEvent()) {
    const auto form = static_cast<std::size_t>((event & ~kEdited) >> 16);
    const auto component = static_cast<std::size_t>(event & 0xFFFF);
    if (form >= windows_.size() || !windows_[form]) continue;
    if (event & kEdited) {
      windows_[form]->UserEdited(component);
    } else {
      windows_[form]->Click(component);
    }
  }
}

void WebPlatform::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  JsShowMessage(text.data(), Length(text), caption.data(), Length(caption),
                icon == MessageIcon::kStop ? 1 : 0);
}

CivilDate WebPlatform::Today() const {
  const int today = JsToday();  // yyyymmdd, the browser's local date
  return {today / 10000, today / 100 % 100, today % 100};
}
