#include "ics.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "day_kind.h"
#include "floor_division.h"
#include "gregorian.h"
#include "normalize_date.h"
#include "notices.h"
#include "utf8.h"

namespace kelvaro {

namespace {

// A date as iCalendar's DATE: 20270205.
std::string IcsDate(std::int64_t day) {
  const CivilDate date = DateOfDayNumber(day);
  std::string text = std::to_string(date.year * 10000 + date.month * 100 + date.day);
  return std::string(8 - std::min<std::size_t>(8, text.size()), '0') + text;
}

// An event's text: summary and description escaped as TEXT (RFC 5545
// 3.3.11), which holds no control character but a line break (written \n)
// and only UTF-8: any other control character, and each byte that is not
// UTF-8, becomes U+FFFD, so that a name cannot end a line or an event.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Char> c = DecodeUtf8(text, at);
    const std::size_t length = c ? c->length : 1;
    const char32_t code = c ? c->code_point : 0xFFFD;
    if (code == '\n') {
      escaped += "\\n";
    } else if (!c || code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      escaped += "\xEF\xBF\xBD";
    } else {
      if (code == '\\' || code == ';' || code == ',') escaped += '\\';
      escaped += text.substr(at, length);
    }
    at += length;
  }
  return escaped;
}

// A time as iCalendar's UTC DATE-TIME: 20191121T000000Z.
std::string IcsTime(std::int64_t seconds) {
  const std::int64_t day = FloorDiv(seconds, 86400);
  const std::int64_t second = seconds - day * 86400;
  std::string time = std::to_string(second / 3600 * 10000 + second / 60 % 60 * 100 + second % 60);
  return IcsDate(day + kToDayNumber) + "T" + std::string(6 - time.size(), '0') + time + "Z";
}

// When an event's days were revised: the latest of their schedules'
// revisions, and the most amendments.
struct Revision {
  std::int64_t revised = 0;
  std::int32_t amendments = 0;
  void Add(const CalendarYear& year) {
    revised = std::max(revised, year.revised);
    amendments = std::max(amendments, year.amendments);
  }
};

void AppendEvent(std::string& out, const std::string& calendar, std::int64_t first,
                 std::int64_t end, std::string_view kind, std::string_view summary,
                 std::string_view description, const Revision& revision) {
  out += FoldedLine("BEGIN:VEVENT");
  out +=
      FoldedLine("UID:" + IcsDate(first) + "-" + std::string(kind) + "-" + calendar + "@kelvaro");
  // Stamped with the revision its days come from, so that an unchanged
  // event is the same bytes each time and an amended one reaches a
  // calendar app as an update; where it is not known, with its first day.
  out += FoldedLine("DTSTAMP:" + (revision.revised != 0 ? IcsTime(revision.revised)
                                                        : IcsDate(first) + "T000000Z"));
  if (revision.revised != 0) out += FoldedLine("LAST-MODIFIED:" + IcsTime(revision.revised));
  out += FoldedLine("SEQUENCE:" + std::to_string(revision.amendments));
  out += FoldedLine("DTSTART;VALUE=DATE:" + IcsDate(first));
  out += FoldedLine("DTEND;VALUE=DATE:" + IcsDate(end));
  out += FoldedLine("SUMMARY:" + Escaped(summary));
  if (!description.empty()) out += FoldedLine("DESCRIPTION:" + Escaped(description));
  out += FoldedLine("TRANSP:TRANSPARENT");
  out += FoldedLine("END:VEVENT");
}

}  // namespace

std::string FoldedLine(std::string_view line) {
  constexpr std::size_t kOctets = 75;
  std::string folded;
  std::size_t room = kOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    // Back to the start of a UTF-8 sequence: never split a character.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    folded += line.substr(0, cut);
    folded += "\r\n ";
    line.remove_prefix(cut);
    room = kOctets - 1;  // the leading space counts
  }
  folded += line;
  folded += "\r\n";
  return folded;
}

std::string IcsText(const WorkCalendar& calendar, const WorkSchedule& schedule,
                    std::int32_t first_year, std::int32_t last_year) {
  // The days the calendar changes, each as its latest source says.
  const std::vector<SaidDay> changed = LatestSaid(calendar);
  const auto day_of = [](const SaidDay& said, std::int64_t d) { return said.day->day < d; };
  const std::int64_t from = DayNumber({first_year, 1, 1});
  const std::int64_t to = DayNumber({last_year + 1, 1, 1});

  std::string out = FoldedLine("BEGIN:VCALENDAR");
  out += FoldedLine("VERSION:2.0");
  out += FoldedLine("PRODID:-//Kelvaro//kelvaro-count//ZH");
  out += FoldedLine("CALSCALE:GREGORIAN");
  out += FoldedLine("X-WR-CALNAME:" + Escaped(calendar.name));
  // A holiday that crosses the edge of the years asked is written whole, so
  // that each year's file and any range give it as one event with one UID:
  // the scan starts at the first day of a run of days off that holds `from`,
  // and a run begun before `to` goes on past it.
  const auto is_off = [&](std::int64_t day) { return schedule.IsWorkday(day) == false; };
  auto start = std::lower_bound(changed.begin(), changed.end(), from, day_of);
  if (start != changed.end() && start->day->day == from && is_off(from)) {
    while (start != changed.begin() && std::prev(start)->day->day == start->day->day - 1 &&
           is_off(std::prev(start)->day->day)) {
      --start;
    }
  }
  for (auto at = start; at != changed.end() && at->day->day < to;) {
    const std::int64_t day = at->day->day;
    if (schedule.IsWorkday(day) == true) {
      // A weekend day worked; a weekday the calendar keeps working is no event.
      if (schedule.GetWeekend().IsOff(Weekday(day))) {
        Revision revision;
        revision.Add(*at->year);
        AppendEvent(out, calendar.name, day, day + 1, "makeup", HolidayText(DayOf(day, schedule)),
                    "", revision);
      }
      ++at;
      continue;
    }
    // A run of days off: consecutive changed days the schedule keeps off.
    std::int64_t end = day;
    // Its summary names its holidays as the calendar names them.
    std::vector<std::string> names;
    std::string statutory;
    Revision revision;
    for (; at != changed.end() && at->day->day == end && is_off(end); ++at, ++end) {
      revision.Add(*at->year);
      const DayByCalendar off = DayOf(end, schedule);
      if (off.statutory != nullptr) {
        statutory += statutory.empty() ? kIcsStatutoryLead : kIcsStatutorySeparator;
        statutory += CanonicalDateText(DateOfDayNumber(end)) + " " + std::string(off.holiday);
      }
      if (!off.holiday.empty() &&
          std::find(names.begin(), names.end(), off.holiday) == names.end()) {
        names.emplace_back(off.holiday);
      }
    }
    std::string summary;
    for (const std::string& name : names) {
      if (!summary.empty()) summary += kListSeparator;
      summary += name;
    }
    AppendEvent(out, calendar.name, day, end, "off",
                summary.empty() ? std::string(kRestKind) : summary, statutory, revision);
  }
  out += FoldedLine("END:VCALENDAR");
  return out;
}

}  // namespace kelvaro
