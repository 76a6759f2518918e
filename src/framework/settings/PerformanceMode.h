#pragma once

namespace melodeck {

// Normal draws every screen refresh, BatterySaver every second one.
enum class PerformanceMode : int {
  Normal = 0,
  BatterySaver = 1,
};

}  // namespace melodeck
