// ns per call for the day count and for the whole Calculate path.
#include <benchmark/benchmark.h>

#include <string>

#include "calculate.h"
#include "calendar.h"
#include "notice.h"

namespace {

void DayIntervalWidestSpan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DayInterval("-999-01-01", "9999-12-31"));
}
BENCHMARK(DayIntervalWidestSpan);

void DayIntervalTypical(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DayInterval("2009-12-24", "2010-01-01"));
}
BENCHMARK(DayIntervalTypical);

class FieldsOnly : public CalculateView {
 public:
  std::string StartText() const override { return "20091224"; }
  std::string EndText() const override { return "2010-01-01"; }
  void SetStartText(std::string_view) override {}
  void SetEndText(std::string_view) override {}
  void SetResultCaption(std::string_view caption) override { benchmark::DoNotOptimize(caption); }
};

void CalculateNormaliseThenCount(benchmark::State& state) {
  ScopedNoticeHandler no_notices([](std::string_view, std::string_view) {});
  FieldsOnly view;
  for (auto _ : state) Calculate(view);
}
BENCHMARK(CalculateNormaliseThenCount);

}  // namespace
