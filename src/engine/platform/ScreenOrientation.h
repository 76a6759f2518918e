#pragma once

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// Screen sleep time-outs (other values are seconds).
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// A display mode.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  auto operator<=>(const Resolution&) const = default;
};

}  // namespace engine
