#include "day_count.h"

#include "day_kind.h"
#include "exception.h"
#include "lunar.h"
#include "normalize_date.h"
#include "notices.h"

namespace kelvaro {

namespace {

const WorkSchedule& WeekendAlone() {
  static const WorkSchedule weekend_alone;
  return weekend_alone;
}

const WorkSchedule& ScheduleOf(const CountRules& rules) {
  return rules.schedule != nullptr ? *rules.schedule : WeekendAlone();
}

}  // namespace

std::vector<std::string_view> DayCount::FieldNotices() const {
  std::vector<std::string_view> notices;
  for (const std::string_view notice : {start_.notice, end_.notice}) {
    if (!notice.empty()) notices.push_back(notice);
  }
  return notices;
}

std::vector<std::string> DayCount::Problems() const {
  std::vector<std::string> problems;
  if (empty_field_) problems.emplace_back(kEmptyFieldNotice);
  for (const std::string_view notice : FieldNotices()) problems.emplace_back(notice);
  if (conversion_error_) {
    try {
      std::rethrow_exception(conversion_error_);
    } catch (const Exception& e) {
      problems.push_back(ReportText(e.Message()));
    }
  }
  if (!count_notice_.empty()) problems.emplace_back(count_notice_);
  return problems;
}

DayCount CountDays(std::string_view start_text, std::string_view end_text,
                   const CountRules& rules) {
  DayCount count;
  if (start_text.empty() || end_text.empty()) {
    count.empty_field_ = true;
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
    count.conversion_error_ = std::current_exception();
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
  const std::int64_t first = DayNumber(*count.start_.date);
  const std::int64_t last = DayNumber(*count.end_.date);
  if (last < first) {
    count.count_notice_ = DayInterval(*count.start_.date, *count.end_.date).notice;
  } else {
    count.span_.emplace(first, last, ScheduleOf(rules), rules.end_counted);
  }
  return count;
}

std::string CountDetails(const DaySpan& span) {
  // "n" followed by its unit, or nothing for a zero part.
  const auto part = [](std::int64_t n, std::string_view unit) {
    return n == 0 ? std::string() : std::to_string(n) + std::string(unit);
  };
  std::string text = std::string(kBothEndsLead) + part(span.DaysBothEnds(), kDayUnit) + "\n";
  // The result already says a span of days under a week.
  const YearsMonthsDays ymd = span.Ymd();
  const bool weeks = span.Days() >= 7;
  if (ymd.years != 0 || ymd.months != 0 || weeks) {
    text += part(ymd.years, kYearUnit) + part(ymd.months, kMonthUnit) + part(ymd.days, kDayUnit);
    if (weeks) {
      text += std::string(kWeeksLead) + part(span.Weeks(), kWeekUnit) +
              part(span.RemainderDays(), kDayUnit);
    }
    text += "\n";
  }
  const Outcome workdays = span.Workdays();
  text += std::string(kWorkdaysLead) + std::to_string(workdays.value) + std::string(kDayUnit);
  // Beside them the statutory and the rest days, each where it is known.
  const Outcome statutory = span.StatutoryDays();
  if (statutory.Known() && span.Schedule().HasStatutory()) {
    text += std::string(kCountSeparator) + std::string(kStatutoryKind) +
            std::to_string(statutory.value) + std::string(kDayUnit);
  }
  if (const Outcome rest = span.RestDays(); rest.Known()) {
    text += std::string(kCountSeparator) + std::string(kRestKind) + std::to_string(rest.value) +
            std::string(kDayUnit);
  }
  text += kWorkdaysNoteLead;
  if (!workdays.Known()) {
    text += std::string(kByWeekendOnly) + std::string(kWorkdaysNoteSeparator) +
            YearsText(span.UnknownYears()) + std::string(kUnknownYearsNotice);
  } else if (!span.Schedule().HasCalendar()) {
    text += kByWeekendOnly;
  } else {
    // Whose schedule: the State Council's for built-in years, each file
    // (by its name, without the folder) for the years it gave.
    const ScheduleSources sources = span.Sources();
    if (sources.built_in) text += kByStateCouncil;
    for (std::size_t i = 0; i < sources.files.size(); ++i) {
      if (i == 0) {
        text += sources.built_in ? kAndFilesLead : kByFilesLead;
      } else {
        text += kListSeparator;
      }
      const std::string& path = sources.files[i];
      text += path.substr(path.find_last_of("/\\") + 1);
    }
  }
  text += kWorkdaysNoteEnd;
  // Each date's lunar date, with its holiday and its term; one
  // line for a span of one date.
  const auto describe = [&](std::int64_t day) {
    std::string line;
    if (const std::optional<LunarDate> lunar = LunarDateOf(day)) {
      line = std::string(kLunarLead) + LunarMonthDayText(*lunar);
    }
    const std::string holiday = HolidayText(DayOf(day, span.Schedule()));
    if (!holiday.empty()) line += (line.empty() ? "" : std::string(kCountSeparator)) + holiday;
    if (const std::optional<int> term = SolarTermOn(day)) {
      line +=
          (line.empty() ? "" : std::string(kCountSeparator)) + std::string(SolarTermName(*term));
    }
    if (!line.empty()) {
      text += "\n" + CanonicalDateText(DateOfDayNumber(day)) + std::string(kDateLineLead) + line;
    }
  };
  describe(span.First());
  if (span.Last() != span.First()) describe(span.Last());
  return text;
}

}  // namespace kelvaro
