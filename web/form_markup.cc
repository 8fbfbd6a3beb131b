#include "form_markup.h"

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace kelvaro {

namespace {

// Text or an attribute's value, escaped for HTML.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The inline style that places a component in the client area; a label's
// width follows its caption.
std::string Style(const ComponentDescription& c) {
  std::ostringstream style;
  style << "left:" << c.bounds.left << "px;top:" << c.bounds.top << "px;";
  if (c.kind != ComponentKind::kLabel) style << "width:" << c.bounds.width << "px;";
  style << "height:" << c.bounds.height << "px";
  if (c.font) style << ";font-size:" << std::abs(c.font->height) << "px";
  if (c.cursor == Cursor::kHandPoint) style << ";cursor:pointer";
  return style.str();
}

// The component a label names, when it names one.
const ComponentDescription* NamedBy(const FormPlan& plan, std::size_t label) {
  for (std::size_t index = 0; index < plan.labelled_by.size(); ++index) {
    if (plan.labelled_by[index] == label) return &plan.description.components[index];
  }
  return nullptr;
}

// Writes a component of the client area and its line; the first tab stop
// has the focus as the page loads.
void WriteComponent(std::ostream& out, const FormPlan& plan, std::size_t index, bool first_stop) {
  const ComponentDescription& c = plan.description.components[index];
  const std::string id = " id=\"" + Escaped(c.name) + "\"";
  const std::string tab = c.tab_order >= 0 ? " tabindex=\"0\"" : " tabindex=\"-1\"";
  switch (c.kind) {
    case ComponentKind::kLabel: {
      // A label that names an edit is its <label>; a component that is no
      // edit is named by aria-labelledby, and a status is announced.
      const ComponentDescription* named = NamedBy(plan, index);
      const bool for_edit = named && named->kind == ComponentKind::kEdit;
      out << (for_edit ? "<label" : "<span") << id << " class=\"kelvaro-label\"";
      if (for_edit) out << " for=\"" << Escaped(named->name) << "\"";
      if (!c.on_click.empty()) out << " role=\"link\" tabindex=\"-1\"";
      if (plan.is_status[index]) out << " role=\"status\"";
      if (const auto label = plan.labelled_by[index]) {
        out << " aria-labelledby=\"" << Escaped(plan.description.components[*label].name) << "\"";
      }
      out << " style=\"" << Style(c) << "\">" << Escaped(c.caption)
          << (for_edit ? "</label>\n" : "</span>\n");
      break;
    }
    case ComponentKind::kEdit:
      out << "<input type=\"text\"" << id
          << " class=\"kelvaro-edit\" autocomplete=\"off\" spellcheck=\"false\"" << tab
          << (first_stop ? " autofocus" : "") << " style=\"" << Style(c) << "\">\n";
      break;
    case ComponentKind::kButton:
      out << "<button type=\"button\"" << id << " class=\"kelvaro-button\"" << tab
          << (first_stop ? " autofocus" : "") << " style=\"" << Style(c) << "\">"
          << Escaped(c.caption) << "</button>\n";
      break;
    case ComponentKind::kMainMenu:
    case ComponentKind::kMenuItem:
      break;
  }
}

}  // namespace

std::string FormMarkup(const FormPlan& plan) {
  const FormDescription& form = plan.description;
  std::ostringstream out;
  out << "<div class=\"kelvaro-form-place\">"
      << "<div class=\"kelvaro-form\" id=\"" << Escaped(form.name)
      << "\" role=\"application\" aria-label=\"" << Escaped(form.caption)
      << "\" aria-busy=\"true\" style=\"width:" << form.bounds.width
      << "px;height:" << form.bounds.height << "px;font-size:" << std::abs(form.font.height)
      << "px\">\n<h1 class=\"kelvaro-caption\" style=\"height:" << kFrameCaption << "px\">"
      << Escaped(form.caption) << "</h1>\n<div class=\"kelvaro-menubar\" role=\"menubar\"";
  for (const ComponentDescription& c : form.components) {
    if (c.kind == ComponentKind::kMainMenu) out << " id=\"" << Escaped(c.name) << "\"";
  }
  out << " style=\"height:" << kMenuBarHeight << "px\">";
  for (const ComponentDescription& c : form.components) {
    if (c.kind != ComponentKind::kMenuItem) continue;
    out << "<button type=\"button\" id=\"" << Escaped(c.name)
        << "\" class=\"kelvaro-menuitem\" role=\"menuitem\" tabindex=\"-1\">" << Escaped(c.caption)
        << "</button>";
  }
  out << "</div>\n<div class=\"kelvaro-client\" style=\"left:" << kFrameBorder
      << "px;top:" << kFrameBorder + kFrameCaption + kMenuBarHeight
      << "px;width:" << plan.client_width << "px;height:" << plan.client_height - kMenuBarHeight
      << "px\">\n";
  // The DOM holds the tab stops in tab order, each in the place of one of
  // them, so that Tab follows the form with no positive tabindex.
  std::size_t next_stop = 0;
  for (std::size_t index = 0; index < form.components.size(); ++index) {
    if (form.components[index].tab_order < 0) {
      WriteComponent(out, plan, index, false);
    } else {
      WriteComponent(out, plan, plan.tab_order[next_stop], next_stop == 0);
      ++next_stop;
    }
  }
  out << "</div></div>\n";
  // A status's details are a line under the form (a phone has no hover),
  // empty until there are some, and read out politely when they change.
  for (std::size_t index = 0; index < form.components.size(); ++index) {
    if (!plan.is_status[index]) continue;
    out << "<p class=\"kelvaro-details\" id=\"" << Escaped(form.components[index].name)
        << "-details\" aria-live=\"polite\"></p>\n";
  }
  out << "</div>\n";
  return out.str();
}

}  // namespace kelvaro
