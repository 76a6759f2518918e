#pragma once

namespace melodeck {

// Sets how often the screen is redrawn through the vertical sync count.
class FramerateManager {
 public:
  // Every screen refresh (count 1).
  static void PerformanceMode();
  // Every second screen refresh (count 2).
  static void BatteryMode();
};

}  // namespace melodeck
