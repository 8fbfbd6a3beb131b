#include "calculate.h"

#include "calendar.h"
#include "normalize_date.h"

namespace {

// Reads and normalises one field, showing its notice before anything else
// is read.
NormalizedDate NormalizeField(CalculateView& view, const std::string& text) {
  NormalizedDate result = NormalizeDate(text);
  if (!result.notice.empty()) view.ShowNotice(result.notice, kWarningCaption);
  return result;
}

}  // namespace

void Calculate(CalculateView& view) {
  // A count left from an earlier run would read as the answer for whatever
  // the fields hold now, so it goes first, before anything can fail.
  view.SetResultCaption("");

  const std::string start_text = view.StartText();
  const std::string end_text = view.EndText();
  if (start_text.empty() || end_text.empty()) {
    view.ShowNotice("起始日期或截止日期不能为空！", kWarningCaption);
    return;
  }

  // The start field is always handled first, so its notice comes first.
  const NormalizedDate start = NormalizeField(view, start_text);
  const NormalizedDate end = NormalizeField(view, end_text);
  view.SetStartText(start.text);
  view.SetEndText(end.text);

  // A day that does not exist has no count, even when its text is canonical.
  if (!start.date || !end.date) return;
  const Interval interval = DayInterval(*start.date, *end.date);
  if (!interval.notice.empty()) {
    view.ShowNotice(interval.notice, kWarningCaption);
    return;
  }
  view.SetResultCaption(std::to_string(interval.days) + "天");
}
