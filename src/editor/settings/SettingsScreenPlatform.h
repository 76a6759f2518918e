#pragma once

#include <functional>
#include <vector>

#include "engine/platform/ScreenOrientation.h"

namespace melodeck {

// What the settings panel uses of the platform's screen: its resolutions (smallest first), its
// size, whether it is in full screen, and switching size and full screen. The engine's screen
// unless a test gives its own.
struct SettingsScreenPlatform {
  std::function<std::vector<engine::Resolution>()> resolutions;
  std::function<int()> width;
  std::function<int()> height;
  std::function<bool()> fullScreen;
  std::function<void(int, int, bool)> setResolution;

  [[nodiscard]] static SettingsScreenPlatform Engine();
};

}  // namespace melodeck
