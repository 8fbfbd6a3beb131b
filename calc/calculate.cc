#include "calculate.h"

#include "calendar.h"
#include "normalize_date.h"
#include "notice.h"

void Calculate(CalculateView& view) {
  // A count left from an earlier run would read as the answer for whatever
  // the fields hold now, so it goes first, before anything can fail.
  view.SetResultCaption("");

  const std::string start_text = view.StartText();
  const std::string end_text = view.EndText();
  if (start_text.empty() || end_text.empty()) {
    ShowNotice("起始日期或截止日期不能为空！", kWarningCaption);
    return;
  }

  // The start field is always handled first, so its notice comes first.
  const NormalizedDate start = NormalizeDate(start_text);
  const NormalizedDate end = NormalizeDate(end_text);
  view.SetStartText(start.text);
  view.SetEndText(end.text);

  // A day that does not exist has no count, even when its text is canonical.
  if (!start.exists || !end.exists) return;
  const std::string days = DayInterval(start.text, end.text);
  if (!days.empty()) view.SetResultCaption(days + "天");
}
