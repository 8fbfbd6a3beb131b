#include "day_answer.h"

#include "day_kind.h"
#include "exception.h"
#include "lunar.h"
#include "normalize_date.h"
#include "notices.h"
#include "utf8.h"

namespace kelvaro {

namespace {

std::string KindKey(const std::optional<DayKind>& kind) {
  return kind ? "\"" + std::string(DayKindName(*kind)) + "\"" : "null";
}

}  // namespace

bool AnswerDay(const WorkSchedule& schedule, bool json, std::string_view text,
               std::string_view today, OutputBuffer& out, Problem& problem) {
  const std::string_view input = text == "today" ? today : text;
  std::optional<CivilDate> date;
  try {
    const NormalizedDate normalized = NormalizeDate(input);
    date = normalized.date;
    if (!date) problem.lines = {std::string(normalized.notice)};
  } catch (const Exception& e) {
    problem.lines = {ReportText(e.Message())};
  }
  if (!date) {
    if (!json) return false;
    out.Append("{\"date\": " + JsonString(input) +
               ", \"error\": " + JsonString(problem.lines.front()) + "}");
    return true;
  }
  const std::int64_t day = DayNumber(*date);
  const DayByCalendar by_calendar = DayOf(day, schedule);
  const std::optional<LunarDate> lunar = LunarDateOf(day);
  const std::optional<int> term = SolarTermOn(day);
  const int weekday = Weekday(day);  // 0 Monday
  const std::string date_text = CanonicalDateText(*date);
  if (!json) {
    out.Append(date_text);
    out.Append(" ");
    out.Append(kWeekdayNames[weekday]);
    out.Append(" ");
    out.Append(DayKindLabel(by_calendar.kind));
    // A name is the calendar file's: its control characters and bytes that
    // are not UTF-8 print as \xHH, so that a date stays a line.
    if (const std::string holiday = HolidayText(by_calendar); !holiday.empty()) {
      out.Append(" ");
      out.Append(PrintableText(holiday));
    }
    if (lunar) {
      out.Append(" ");
      out.Append(kLunarLead);
      out.Append(LunarText(*lunar));
    }
    if (term) {
      out.Append(" ");
      out.Append(SolarTermName(*term));
    }
    return true;
  }
  out.Append("{\"date\": \"" + date_text + "\", \"weekday\": ");
  out.AppendNumber(weekday + 1);
  out.Append(", \"kind\": ");
  out.Append(KindKey(by_calendar.kind));
  out.Append(", \"holiday\": ");
  out.Append(by_calendar.holiday.empty() ? "null" : JsonString(by_calendar.holiday));
  out.Append(by_calendar.makeup ? ", \"makeup\": true" : ", \"makeup\": false");
  out.Append(", \"lunar\": ");
  if (lunar) {
    out.Append("{\"year\": ");
    out.AppendNumber(lunar->year);
    out.Append(", \"month\": ");
    out.AppendNumber(lunar->month);
    out.Append(lunar->leap ? ", \"leap\": true" : ", \"leap\": false");
    out.Append(", \"day\": ");
    out.AppendNumber(lunar->day);
    out.Append(", \"text\": " + JsonString(LunarText(*lunar)) + "}");
  } else {
    out.Append("null");
  }
  out.Append(", \"solar_term\": ");
  out.Append(term ? JsonString(SolarTermName(*term)) : "null");
  out.Append(", \"calendar\": " + JsonString(schedule.CalendarName()) + "}");
  return true;
}

}  // namespace kelvaro
