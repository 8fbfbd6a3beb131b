#include "web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web_events.h"

namespace kelvaro {

// The DOM side is KelvaroDom in form.js. Texts cross both ways as UTF-8
// with their length, through the browser's TextDecoder and TextEncoder:
// a write-back that splits a character shows U+FFFD, and a lone UTF-16
// surrogate in a field reads as U+FFFD, as on the desktop, and a NUL the
// user put in is a character like any other. (Emscripten's own helpers stop
// at a NUL and join a lone surrogate with the unit after it.) A form's name
// is ASCII and crosses NUL-terminated.

// clang-format off
EM_JS(void, JsSetTitle, (const char* title, int length), {
  document.title = KelvaroDom.utf8(HEAPU8, title, length);
});
EM_JS(void, JsCreateForm, (int form, const char* name), {
  KelvaroDom.createForm(form, UTF8ToString(name));
});
EM_JS(char*, JsText, (int form, int index, int* length), {
  const bytes = KelvaroDom.utf8Bytes(KelvaroDom.text(form, index));
  const text = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, text);
  HEAP32[length >> 2] = bytes.length;
  return text;
});
EM_JS(void, JsSetText, (int form, int index, const char* text, int length), {
  KelvaroDom.setText(form, index, KelvaroDom.utf8(HEAPU8, text, length));
});
EM_JS(void, JsSetDetails, (int form, int index, const char* text, int length), {
  KelvaroDom.setDetails(form, index, KelvaroDom.utf8(HEAPU8, text, length));
});
EM_JS(void, JsSetCaret, (int form, int index, int at), {
  KelvaroDom.setCaret(form, index, at);
});
EM_JS(void, JsShow, (int form), { KelvaroDom.show(form); });
EM_JS(void, JsClose, (int form), { KelvaroDom.close(form); });
EM_JS(void, JsDestroy, (int form), { KelvaroDom.destroy(form); });
EM_JS(void, JsOpenUrl, (const char* url, int length), {
  KelvaroDom.openUrl(KelvaroDom.utf8(HEAPU8, url, length));
});
EM_JS(int, JsToday, (), { return KelvaroDom.today(); });
EM_JS(void, JsShowMessage, (const char* text, int text_length, const char* caption,
                            int caption_length, int stop), {
  KelvaroDom.showMessage(KelvaroDom.utf8(HEAPU8, text, text_length),
                         KelvaroDom.utf8(HEAPU8, caption, caption_length), stop !== 0);
});
// clang-format on

namespace {

int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

// One form in the page. Components are named by their index, as everywhere.
// The DOM side builds it from the form's plan, which forms.js holds as it
// was generated from the same description at build time.
class WebFormWindow final : public FormWindow {
 public:
  WebFormWindow(WebPlatform& platform, const FormPlan& plan, FormEvents& events)
      : platform_(platform), id_(static_cast<int>(platform.windows_.size())), events_(events) {
    platform_.windows_.push_back(this);
    JsCreateForm(id_, std::string(plan.description.name).c_str());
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

  // The DOM tells of no change a script makes to a field: this is never a
  // user edit.
  void SetText(std::size_t component, std::string_view text) override {
    JsSetText(id_, static_cast<int>(component), text.data(), Length(text));
  }

  void SetDetails(std::size_t component, std::string_view details) override {
    JsSetDetails(id_, static_cast<int>(component), details.data(), Length(details));
  }

  void SetCaret(std::size_t component, std::size_t at) override {
    JsSetCaret(id_, static_cast<int>(component), static_cast<int>(at));
  }

  void Show() override { JsShow(id_); }

  // Takes the form away; for the main form, the tool ends once the current
  // click's handler has returned.
  void Close() override {
    JsClose(id_);
    if (id_ == 0) platform_.main_form_closed_ = true;
  }

  void OpenUrl(std::string_view url) override { JsOpenUrl(url.data(), Length(url)); }

  void Clicked(std::size_t component) { events_.Clicked(component); }
  void UserEdited(std::size_t component) { events_.UserEdited(component, Text(component)); }

 private:
  WebPlatform& platform_;
  int id_;
  FormEvents& events_;
};

void WebPlatform::Initialize() {}

void WebPlatform::SetTitle(std::string_view title) { JsSetTitle(title.data(), Length(title)); }

std::unique_ptr<FormWindow> WebPlatform::CreateFormWindow(const FormPlan& plan,
                                                          FormEvents& events) {
  return std::make_unique<WebFormWindow>(*this, plan, events);
}

void WebPlatform::RunLoop() {}

void WebPlatform::Dispatch(int event) {
  const auto form = static_cast<std::size_t>((event & ~kEdited) >> kFormShift);
  const auto component = static_cast<std::size_t>(event & kComponentMask);
  if (form >= windows_.size() || !windows_[form]) return;
  if (event & kEdited) {
    windows_[form]->UserEdited(component);
  } else {
    windows_[form]->Clicked(component);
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

}  // namespace kelvaro
