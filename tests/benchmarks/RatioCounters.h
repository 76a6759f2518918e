#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace melodeck::benchmarks {

// Reports a measurement of a small and a large case and their ratio, each figure in `unit`
// (`scale` units per measured unit), as counters named "<small>_<unit>", "<large>_<unit>", "ratio".
inline void SetRatioCounters(benchmark::State& state, const std::string& unit, double scale,
                             const std::string& smallName, double small, const std::string& largeName, double large) {
  state.counters[smallName + "_" + unit] = small * scale;
  state.counters[largeName + "_" + unit] = large * scale;
  state.counters["ratio"] = large / small;
}

}  // namespace melodeck::benchmarks
