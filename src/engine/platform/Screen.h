#pragma once

#include <functional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/platform/ScreenOrientation.h"

namespace engine {

// The screen the app draws to: the engine's window when there is one, else the engine's
// configured size (headless runs). Values are read anew on each call.
class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // Dots per inch of the window's display; 96 when the platform does not say.
  [[nodiscard]] static float dpi();
  // The whole window: desktop windows have no unsafe margins.
  [[nodiscard]] static Rect safeArea();
  // Landscape when at least as wide as high, else portrait.
  [[nodiscard]] static ScreenOrientation orientation();
  [[nodiscard]] static Resolution currentResolution();
  // The display's modes, smallest first (by width, then height, then refresh rate).
  [[nodiscard]] static std::vector<Resolution> resolutions();
  [[nodiscard]] static bool fullScreen();
  static void set_fullScreen(bool on);
  // Full screen in the display mode nearest to width x height, or a window of that size.
  static void SetResolution(int width, int height, bool fullScreen);
  [[nodiscard]] static int sleepTimeout();
  // NeverSleep keeps the screen awake (the screen saver off); SystemSetting gives it back.
  static void set_sleepTimeout(int timeout);

  // Runs `handler(width, height)` in the first frame after the size changes. Returns an id.
  static int AddSizeChanged(std::function<void(int, int)> handler);
  static void RemoveSizeChanged(int id);
  // The frame hook's check (also callable directly).
  static void CheckSize();
};

}  // namespace engine
