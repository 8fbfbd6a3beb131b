#include "calculate.h"

#include "notices.h"

namespace kelvaro {

std::string DetailsWithNote(const DaySpan& span, std::string_view details_note) {
  std::string details = CountDetails(span);
  if (!details_note.empty()) details += "\n" + std::string(details_note);
  return details;
}

std::optional<DaySpan> Calculate(CalculateView& view, const CountRules& rules,
                                 std::string_view details_note) {
  // A count left from an earlier run would read as the answer for whatever
  // the fields hold now, so it goes first, before anything can fail.
  view.SetResultCaption("");
  view.SetResultDetails("");

  const std::string start = view.StartText();
  const std::string end = view.EndText();
  const DayCount count = CountDays(start, end, rules);
  if (count.EmptyField()) {
    view.ShowNotice(kEmptyFieldNotice, kWarningCaption);
    return std::nullopt;
  }
  for (const std::string_view notice : count.FieldNotices())
    view.ShowNotice(notice, kWarningCaption);
  if (count.ConversionError()) std::rethrow_exception(count.ConversionError());
  view.SetStartText(count.StartText());
  view.SetEndText(count.EndText());
  if (!count.CountNotice().empty()) {
    view.ShowNotice(count.CountNotice(), kWarningCaption);
    return std::nullopt;
  }
  if (!count.Counted()) return std::nullopt;
  view.SetResultCaption(std::to_string(count.Span().Days()) + std::string(kDayUnit));
  view.SetResultDetails(DetailsWithNote(count.Span(), details_note));
  return count.Span();
}

}  // namespace kelvaro
