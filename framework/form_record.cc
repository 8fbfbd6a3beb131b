/*
 * Writes a plan as JSON text in one pass: the form's own fields first, then one object for each
 * component. Geometry and captions come from the description the plan refers to, while tab order,
 * labels, statuses and client size come from the plan, so nothing is derived a second time. The
 * description must therefore still be alive when the record is made.
 */
#include "form_record.h"

#include <optional>
#include <ostream>
#include <sstream>

namespace kelvaro {

namespace {

// A missing index becomes null, since 0 is the first component.
std::string JsonIndex(std::optional<std::size_t> index) {
  return index ? std::to_string(*index) : "null";
}

const char* JsonBool(bool value) { return value ? "true" : "false"; }

std::string_view KindName(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::kLabel:
      return "label";
    case ComponentKind::kEdit:
      return "edit";
    case ComponentKind::kButton:
      return "button";
    case ComponentKind::kMainMenu:
      return "mainMenu";
    case ComponentKind::kMenuItem:
      return "menuItem";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}

// Writes members without braces or an outer comma, so that the form and its components can both
// embed them; the caller supplies the separators.
void WriteBounds(std::ostream& out, const Bounds& b) {
  out << "\"left\": " << b.left << ", \"top\": " << b.top << ", \"width\": " << b.width
      << ", \"height\": " << b.height;
}

}  // namespace

std::string FormRecord(const FormPlan& plan) {
  const FormDescription& form = plan.description;
  std::ostringstream out;
  out << "{\"name\": " << JsonString(form.name) << ", \"caption\": " << JsonString(form.caption)
      << ",\n  ";
  WriteBounds(out, form.bounds);
  out << ", \"clientWidth\": " << plan.client_width << ", \"clientHeight\": " << plan.client_height
      << ", \"fontHeight\": " << form.font.height << ",\n  \"tabOrder\": [";
  // The comma goes before each entry but the first, so an empty list gives [].
  for (std::size_t i = 0; i < plan.tab_order.size(); ++i)
    out << (i ? ", " : "") << plan.tab_order[i];
  out << "], \"defaultButton\": " << JsonIndex(plan.default_button) << ",\n  \"components\": [";
  for (std::size_t index = 0; index < form.components.size(); ++index) {
    const ComponentDescription& c = form.components[index];
    out << (index ? "," : "") << "\n    {\"kind\": " << JsonString(KindName(c.kind))
        << ", \"name\": " << JsonString(c.name) << ", ";
    WriteBounds(out, c.bounds);
    // A fontHeight of 0 stands for a component without a font of its own, which uses the form's.
    // The plan's two vectors have one entry for each component, so the same index fits them.
    out << ", \"caption\": " << JsonString(c.caption)
        << ", \"fontHeight\": " << (c.font ? c.font->height : 0)
        << ", \"hand\": " << JsonBool(c.cursor == Cursor::kHandPoint)
        << ", \"clickable\": " << JsonBool(!c.on_click.empty())
        << ", \"tabStop\": " << JsonBool(c.tab_order >= 0) << ", \"maxLength\": " << c.max_length
        << ", \"labelledBy\": " << JsonIndex(plan.labelled_by[index])
        << ", \"status\": " << JsonBool(plan.is_status[index]) << "}";
  }
  out << "]}";
  return out.str();
}

}  // namespace kelvaro
