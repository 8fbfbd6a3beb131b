// ns per call for the day count and for the whole Calculate path, each beside
// a straightforward reference written here: read two canonical dates digit
// by digit and count with a days-from-civil formula adapted to the 3200 rule.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculate.h"
#include "civil_date.h"
#include "normalize_date.h"

namespace kelvaro {
namespace {

int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Days from the civil epoch for a canonical date of year 1-9999 (Hinnant's
// days_from_civil), less the 29 Februaries of multiples of 3200.
std::int64_t ReferenceDayNumber(std::string_view text) {
  std::int64_t y = Digits(text, 0, 4);
  const int m = Digits(text, 5, 2);
  const int d = Digits(text, 8, 2);
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = y / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - y / 3200;
}

std::int64_t ReferenceCount(std::string_view start, std::string_view end) {
  return ReferenceDayNumber(end) - ReferenceDayNumber(start);
}

constexpr std::string_view kStart = "2009-12-24";
constexpr std::string_view kEnd = "2010-01-01";
constexpr std::string_view kWideStart = "0001-01-01";
constexpr std::string_view kWideEnd = "9999-12-31";

CivilDate Parsed(std::string_view text) { return *NormalizeDate(text).date; }

void Reference(benchmark::State& state) {
  for (auto _ : state) {
    std::string_view start = kStart;
    std::string_view end = kEnd;
    benchmark::DoNotOptimize(start);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(ReferenceCount(start, end));
  }
}
BENCHMARK(Reference);

void DayIntervalBetween(benchmark::State& state, std::string_view from, std::string_view to) {
  const CivilDate start = Parsed(from);
  const CivilDate end = Parsed(to);
  for (auto _ : state) {
    CivilDate s = start;
    CivilDate e = end;
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(e);
    benchmark::DoNotOptimize(DayInterval(s, e));
  }
}
BENCHMARK_CAPTURE(DayIntervalBetween, typical, kStart, kEnd);
BENCHMARK_CAPTURE(DayIntervalBetween, widest, kWideStart, kWideEnd);

// The window as the command sees it, with no notice to show.
class FieldsOnly : public CalculateView {
 public:
  std::string StartText() const override { return "20091224"; }
  std::string EndText() const override { return std::string(kEnd); }
  void SetStartText(std::string_view) override {}
  void SetEndText(std::string_view) override {}
  void SetResultCaption(std::string_view caption) override { benchmark::DoNotOptimize(caption); }
  void SetResultDetails(std::string_view details) override { benchmark::DoNotOptimize(details); }
  void ShowNotice(std::string_view, std::string_view) override { std::abort(); }
};

void CalculatePath(benchmark::State& state) {
  FieldsOnly view;
  const CountRules rules;
  for (auto _ : state) Calculate(view, rules);
}
BENCHMARK(CalculatePath);

// The reference must count as the tool does, or its figure means nothing.
bool ReferenceAgrees() {
  for (const auto& [start, end] :
       {std::pair{kStart, kEnd},
        {kWideStart, kWideEnd},
        {std::string_view("3199-03-01"), std::string_view("3201-03-01")},
        {std::string_view("2000-02-28"), std::string_view("2000-03-01")}}) {
    if (ReferenceCount(start, end) != DayInterval(Parsed(start), Parsed(end)).days) return false;
  }
  return true;
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

int main(int argc, char** argv) {
  if (!ReferenceAgrees()) {
    std::fprintf(stderr, "the reference count disagrees with DayInterval\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
