// DayInterval on any two dates a date text can spell: the notice exactly when
// the end lies before the start; otherwise the count that the plain
// year-by-year sum gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <tuple>

#include "civil_date.h"
#include "fuzz_check.h"
#include "notices.h"
#include "year_length.h"

namespace kelvaro {
namespace {

using Date = CivilDate;

Date Consume(FuzzedDataProvider& provider) {
  // Every value that two or four bytes spell in decimal, calendar or not.
  return {provider.ConsumeIntegralInRange(-999, 9999), provider.ConsumeIntegralInRange(-9, 99),
          provider.ConsumeIntegralInRange(-9, 99)};
}

// The count the slow way, one whole year after another.
std::int64_t SlowCount(const Date& s, const Date& e) {
  const auto before_month = [](const Date& d) {
    return DaysBeforeMonth(d.month, LeapYear(d.year));
  };
  if (s.year == e.year) return before_month(e) - before_month(s) + e.day - s.day;
  std::int64_t full = 0;
  for (int year = s.year + 1; year < e.year; ++year) full += YearLength(LeapYear(year));
  return before_month(e) + full + YearLength(LeapYear(s.year)) - before_month(s) + e.day - s.day;
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const Date start = Consume(provider);
  const Date end = Consume(provider);
  const DayIntervalResult result = DayInterval(start, end);
  const bool end_before_start =
      std::tie(end.year, end.month, end.day) < std::tie(start.year, start.month, start.day);
  if (end_before_start) {
    FUZZ_CHECK(result.notice == kEndBeforeStartNotice);
  } else {
    FUZZ_CHECK(result.notice.empty());
    FUZZ_CHECK(result.days == SlowCount(start, end));
  }
  return 0;
}
