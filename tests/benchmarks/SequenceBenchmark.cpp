#include <benchmark/benchmark.h>

#include <vector>

#include "functional/F.h"

using melodeck::Functional::F;

namespace {

constexpr int kCount = 1'000'000;

// Map, Filter and ToList over a range, through the lazy sequences.
void BM_SeqMapFilterToList(benchmark::State& state) {
  for (auto _ : state) {
    auto list = F::Range(kCount).Map([](int x) { return x * 3; }).Filter([](int x) { return x % 2 == 0; }).ToList();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SeqMapFilterToList)->Unit(benchmark::kMillisecond);

// The same chain with every stage stored as a type-erased Seq: one indirect call per stage.
void BM_ErasedSeqMapFilterToList(benchmark::State& state) {
  for (auto _ : state) {
    const melodeck::Functional::Seq<int> range = F::Range(kCount);
    const melodeck::Functional::Seq<int> mapped = range.Map([](int x) { return x * 3; });
    const melodeck::Functional::Seq<int> filtered = mapped.Filter([](int x) { return x % 2 == 0; });
    auto list = filtered.ToList();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ErasedSeqMapFilterToList)->Unit(benchmark::kMillisecond);

// The same chain stepped element by element through its iterator.
void BM_SeqMapFilterPulled(benchmark::State& state) {
  for (auto _ : state) {
    auto seq = F::Range(kCount).Map([](int x) { return x * 3; }).Filter([](int x) { return x % 2 == 0; });
    std::vector<int> list;
    for (int x : seq) list.push_back(x);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SeqMapFilterPulled)->Unit(benchmark::kMillisecond);

// The same over a list read in place.
void BM_SeqOverListMapFilterToList(benchmark::State& state) {
  std::vector<int> source(kCount);
  for (int i = 0; i < kCount; ++i) source[i] = i;
  for (auto _ : state) {
    auto list = melodeck::Functional::FunctionalExtensions::Map(source, [](int x) { return x * 3; })
                    .Filter([](int x) { return x % 2 == 0; })
                    .ToList();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SeqOverListMapFilterToList)->Unit(benchmark::kMillisecond);

// One stage alone: the cost of a sequence boundary per element.
void BM_SeqRangeToList(benchmark::State& state) {
  for (auto _ : state) {
    auto list = F::Range(kCount).ToList();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SeqRangeToList)->Unit(benchmark::kMillisecond);

// The hand-written loop it replaces.
void BM_HandLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int> list;
    for (int i = 0; i < kCount; ++i) {
      const int y = i * 3;
      if (y % 2 == 0) list.push_back(y);
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HandLoop)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Without the list: the cost of the chain itself.
void BM_SeqMapFilterSum(benchmark::State& state) {
  for (auto _ : state) {
    const int total = F::Range(kCount).Map([](int x) { return x * 3; }).Filter([](int x) { return x % 2 == 0; }).Sum();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SeqMapFilterSum)->Unit(benchmark::kMillisecond);

void BM_HandLoopSum(benchmark::State& state) {
  for (auto _ : state) {
    unsigned total = 0;
    for (int i = 0; i < kCount; ++i) {
      const int y = i * 3;
      if (y % 2 == 0) total += static_cast<unsigned>(y);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HandLoopSum)->Unit(benchmark::kMillisecond);

}  // namespace
