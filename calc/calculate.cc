#include "calculate.h"

#include "day_counts.h"
#include "exception.h"

DatePair ReadDatePair(std::string_view start_text, std::string_view end_text) {
  DatePair pair;
  if (start_text.empty() || end_text.empty()) {
    pair.empty_field = true;
    return pair;
  }
  // The start is always read first, so its notice comes first; a conversion
  // error of the end comes after the start's notice.
  try {
    pair.start = NormalizeDate(start_text);
    if (!pair.start.notice.empty()) pair.field_notices.push_back(pair.start.notice);
    pair.end = NormalizeDate(end_text);
    if (!pair.end.notice.empty()) pair.field_notices.push_back(pair.end.notice);
  } catch (const EConvertError&) {
    pair.conversion_error = std::current_exception();
    return pair;
  }
  // A day that does not exist has no count, even when its text is canonical.
  if (pair.start.date && pair.end.date)
    pair.interval = DayInterval(*pair.start.date, *pair.end.date);
  return pair;
}

void Calculate(CalculateView& view) {
  // A count left from an earlier run would read as the answer for whatever
  // the fields hold now, so it goes first, before anything can fail.
  view.SetResultCaption("");
  view.SetResultDetails("");

  const DatePair pair = ReadDatePair(view.StartText(), view.EndText());
  if (pair.empty_field) {
    view.ShowNotice(kEmptyFieldNotice, kWarningCaption);
    return;
  }
  for (const std::string_view notice : pair.field_notices) view.ShowNotice(notice, kWarningCaption);
  if (pair.conversion_error) std::rethrow_exception(pair.conversion_error);
  view.SetStartText(pair.start.text);
  view.SetEndText(pair.end.text);
  if (!pair.interval) return;
  if (!pair.interval->notice.empty()) {
    view.ShowNotice(pair.interval->notice, kWarningCaption);
    return;
  }
  view.SetResultCaption(std::to_string(pair.interval->days) + "天");
  view.SetResultDetails(CountDetails(*pair.start.date, *pair.end.date));
}
