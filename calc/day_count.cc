#include "day_count.h"

#include "exception.h"
#include "normalize_date.h"
#include "notices.h"

namespace {

const WorkSchedule& WeekendAlone() {
  static const WorkSchedule weekend_alone;
  return weekend_alone;
}

const WorkSchedule& ScheduleOf(const CountRules& rules) {
  return rules.schedule != nullptr ? *rules.schedule : WeekendAlone();
}

}  // namespace

std::int64_t DayCount::WeekendWorkdays() const {
  return ScheduleOf(rules).GetWeekend().WorkdaysIn(First(), SpanEnd());
}

CalendarAnswer DayCount::CalendarWorkdays() const {
  return ScheduleOf(rules).WorkdaysIn(First(), SpanEnd());
}

std::vector<std::string_view> DayCount::FieldNotices() const {
  std::vector<std::string_view> notices;
  for (const std::string_view notice : {start_.notice, end_.notice}) {
    if (!notice.empty()) notices.push_back(notice);
  }
  return notices;
}

std::vector<std::string> DayCount::Problems() const {
  std::vector<std::string> problems;
  if (empty_field) problems.emplace_back(kEmptyFieldNotice);
  for (const std::string_view notice : FieldNotices()) problems.emplace_back(notice);
  if (conversion_error) {
    try {
      std::rethrow_exception(conversion_error);
    } catch (const Exception& e) {
      problems.push_back(ReportText(e.Message()));
    }
  }
  if (!count_notice.empty()) problems.emplace_back(count_notice);
  return problems;
}

DayCount CountDays(std::string_view start_text, std::string_view end_text,
                   const CountRules& rules) {
  DayCount count;
  count.rules = rules;
  if (start_text.empty() || end_text.empty()) {
    count.empty_field = true;
    return count;
  }
  // The start is always read first, so its notice comes first; a conversion
  // error of the end comes after the start's notice. Nothing is written back
  // after one.
  bool start_read = false;
  try {
    ReadDate(start_text, count.start_text_, count.start_);
    start_read = true;
    ReadDate(end_text, count.end_text_, count.end_);
  } catch (const EConvertError&) {
    count.conversion_error = std::current_exception();
    // When the end failed, the start's notice stays; nothing else was read.
    const std::string_view start_notice = start_read ? count.start_.notice : std::string_view();
    count.start_ = count.end_ = {};
    count.start_.notice = start_notice;
    return count;
  }
  count.start_input_ = start_text;
  count.end_input_ = end_text;
  // A day that does not exist has no count, even when its text is canonical.
  if (!count.start_.date || !count.end_.date) return count;
  // Dates that exist order by their day numbers as DayInterval orders them
  // (by year, then month, then day), so DayInterval is asked only when the
  // end comes first, for its notice.
  count.first = DayNumber(*count.start_.date);
  count.last = DayNumber(*count.end_.date);
  if (count.last < count.first) {
    count.count_notice = DayInterval(*count.start_.date, *count.end_.date).notice;
  }
  return count;
}

std::string CountDetails(const DayCount& count) {
  const std::int64_t days = count.Days();
  // "n" followed by its unit, or nothing for a zero part.
  const auto part = [](std::int64_t n, const char* unit) {
    return n == 0 ? std::string() : std::to_string(n) + unit;
  };
  std::string text = "含首尾共" + std::to_string(count.DaysBothEnds()) + "天\n";
  // The result already says a span of days under a week.
  const YearsMonthsDays ymd = count.Ymd();
  if (ymd.years != 0 || ymd.months != 0 || days >= 7) {
    text += part(ymd.years, "年") + part(ymd.months, "个月") + part(ymd.days, "天");
    if (days >= 7) text += "，即" + part(count.Weeks(), "周") + part(count.WeekDays(), "天");
    text += "\n";
  }
  const CalendarAnswer workdays = count.CalendarWorkdays();
  if (workdays.value) {
    text += "工作日" + std::to_string(*workdays.value) + "天（不计截止日；按国务院节假日安排）";
  } else {
    text += "工作日" + std::to_string(count.WeekendWorkdays()) + "天（不计截止日；仅除周末；" +
            YearsText(workdays.unknown_years) + std::string(kUnknownYearsNotice) + "）";
  }
  return text;
}
