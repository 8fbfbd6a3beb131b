#include "work_calendar.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <span>

#include "exception.h"
#include "normalize_date.h"

namespace {

// A built-in calendar: its name and its changes of the ordinary week,
// rising, each YYYYMMDD * 10 + 1 for a day off, + 0 for a working day.
struct BuiltInTable {
  std::string_view name;
  std::span<const std::int32_t> changes;
};

#include "calendar_tables.inc"

struct Row {
  CivilDate date;
  bool off = false;
};

// Groups rows into years, each row into the year whose schedule it belongs
// to (ReadCalendarFile), or every row into `year` when one is given.
std::vector<CalendarYear> GroupByYear(const std::vector<Row>& rows,
                                      std::optional<std::int32_t> year, std::string_view source) {
  std::map<std::int32_t, CalendarYear> years;
  const auto has_year = [&](std::int32_t y) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row& row) { return row.date.year == y; });
  };
  for (const Row& row : rows) {
    std::int32_t owner = row.date.year;
    if (year) {
      owner = *year;
    } else if (row.date.month == 12 && row.date.day >= 25 && has_year(row.date.year + 1)) {
      owner = row.date.year + 1;  // the next year's New Year holiday
    }
    CalendarYear& entry = years[owner];
    entry.year = owner;
    entry.source = source;
    entry.days.push_back({DayNumber(row.date), row.off});
  }
  std::vector<CalendarYear> result;
  for (auto& [y, entry] : years) {
    std::sort(entry.days.begin(), entry.days.end(),
              [](const ChangedDay& a, const ChangedDay& b) { return a.day < b.day; });
    result.push_back(std::move(entry));
  }
  return result;
}

// Returns: the day a "YYYY-MM-DD" text names, or nothing for any other text
// or a day that does not exist.
std::optional<CivilDate> ReadDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  try {
    const NormalizedDate date = NormalizeDate(text);
    if (date.text == text) return date.date;
  } catch (const EConvertError&) {
  }
  return std::nullopt;
}

// Reads a year, -999 to 9999, as a JSON number's text (quotes or a
// fraction make it no year).
bool ReadYear(std::string_view text, std::int32_t& year) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  return error == std::errc() && end == text.data() + text.size() && year >= -999 && year <= 9999;
}

std::string Trace(std::string_view path, std::size_t line) {
  return std::string(path) + ":" + std::to_string(line) + ": ";
}

std::string RepeatedDay(const std::vector<Row>& rows) {
  std::vector<std::int64_t> days;
  for (const Row& row : rows) days.push_back(DayNumber(row.date));
  std::sort(days.begin(), days.end());
  const auto twice = std::adjacent_find(days.begin(), days.end());
  return twice == days.end() ? std::string() : CanonicalDateText(DateOfDayNumber(*twice));
}

CalendarFileResult ReadCsv(std::string_view path, std::string_view bytes) {
  CalendarFileResult result;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<Row> rows;
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || (number == 1 && line == "date,name,off")) continue;
    const std::size_t first = line.find(',');
    const std::size_t last = line.rfind(',');
    if (first == last) {
      result.error = Trace(path, number) + "not date,name,off";
      return result;
    }
    const std::optional<CivilDate> date = ReadDay(line.substr(0, first));
    if (!date) {
      result.error =
          Trace(path, number) + "not a date as YYYY-MM-DD: " + std::string(line.substr(0, first));
      return result;
    }
    const std::string_view off = line.substr(last + 1);
    if (off != "0" && off != "1") {
      result.error = Trace(path, number) + "off must be 1 (a day off) or 0 (a working day), not " +
                     std::string(off);
      return result;
    }
    rows.push_back({*date, off == "1"});
  }
  if (rows.empty()) {
    result.error = std::string(path) + ": no days in it";
    return result;
  }
  if (const std::string day = RepeatedDay(rows); !day.empty()) {
    result.error = std::string(path) + ": " + day + " is given twice";
    return result;
  }
  result.file.years = GroupByYear(rows, std::nullopt, path);
  return result;
}

// Returns: the member `name` of the JSON object `object`, or null.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  return object.HasMember(name) ? &object[name] : nullptr;
}

// holiday-cn's yearly file, read with RapidJSON.
CalendarFileResult ReadJson(std::string_view path, std::string_view bytes) {
  CalendarFileResult result;
  // Numbers stay texts: the one number read is the year, and the reader's
  // floating-point code would be a third of kelvaro.exe's growth.
  rapidjson::Document json;
  json.Parse<rapidjson::kParseNumbersAsStringsFlag>(bytes.data(), bytes.size());
  if (json.HasParseError()) {
    const std::string_view before = bytes.substr(0, json.GetErrorOffset());
    const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    result.error = Trace(path, line) + rapidjson::GetParseError_En(json.GetParseError());
    return result;
  }
  const auto fail = [&](const std::string& why) {
    result.error = std::string(path) + ": " + why;
    return result;
  };
  if (!json.IsObject()) return fail("not holiday-cn's format: an object with year and days");
  const rapidjson::Value* year_text = Member(json, "year");
  std::int32_t year = 0;
  if (year_text == nullptr || !year_text->IsString() ||
      !ReadYear({year_text->GetString(), year_text->GetStringLength()}, year)) {
    return fail("\"year\" must be a year, -999 to 9999");
  }
  const rapidjson::Value* days = Member(json, "days");
  if (days == nullptr || !days->IsArray()) return fail("\"days\" must be a list");
  std::vector<Row> rows;
  for (const rapidjson::Value& day : days->GetArray()) {
    const std::string where = "day " + std::to_string(rows.size() + 1) + " of \"days\": ";
    if (!day.IsObject()) return fail(where + "not an object");
    const rapidjson::Value* date = Member(day, "date");
    const rapidjson::Value* off = Member(day, "isOffDay");
    if (date == nullptr || !date->IsString()) return fail(where + "\"date\" must be a text");
    const std::string_view text(date->GetString(), date->GetStringLength());
    const std::optional<CivilDate> civil = ReadDay(text);
    if (!civil) return fail(where + "not a date as YYYY-MM-DD: " + std::string(text));
    if (off == nullptr || !off->IsBool()) return fail(where + "\"isOffDay\" must be true or false");
    rows.push_back({*civil, off->GetBool()});
  }
  if (const std::string day = RepeatedDay(rows); !day.empty()) {
    return fail(day + " is given twice");
  }
  result.file.years = GroupByYear(rows, year, path);
  if (result.file.years.empty()) result.file.years.push_back({year, {}, std::string(path)});
  return result;
}

}  // namespace

const std::vector<WorkCalendar>& BuiltInCalendars() {
  static const std::vector<WorkCalendar> calendars = [] {
    std::vector<WorkCalendar> built_in;
    for (const BuiltInTable& table : kBuiltInTables) {
      std::vector<Row> rows;
      for (const std::int32_t change : table.changes) {
        rows.push_back(
            {{change / 100000, change / 1000 % 100, change / 10 % 100}, change % 10 == 1});
      }
      built_in.push_back({std::string(table.name), GroupByYear(rows, std::nullopt, ""), {}});
    }
    return built_in;
  }();
  return calendars;
}

std::string CalendarNameOf(std::string_view file_name) {
  const std::string_view name = file_name.substr(0, file_name.find_first_of("-."));
  const auto is = [&](auto test) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
      return test(static_cast<unsigned char>(c));
    });
  };
  if (is([](unsigned char c) { return c >= '0' && c <= '9'; })) return "cn";
  if (is([](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '_';
      })) {
    return std::string(name);
  }
  return {};
}

CalendarFileResult ReadCalendarFile(std::string_view path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view file_name =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::string calendar = CalendarNameOf(file_name);
  if (calendar.empty()) {
    return {{},
            std::string(path) +
                ": the file name must start with the calendar's name (letters, digits, _)"};
  }
  CalendarFileResult result =
      file_name.ends_with(".json") ? ReadJson(path, bytes) : ReadCsv(path, bytes);
  result.file.path = path;
  result.file.calendar = calendar;
  return result;
}
