#pragma once

namespace engine {

// Presentation settings: the vsync count (0 off, 1 every refresh, 2 every second refresh) and
// the target frame rate used without vsync (-1: unlimited).
class QualitySettings {
 public:
  [[nodiscard]] static int vSyncCount();
  static void set_vSyncCount(int count);
  [[nodiscard]] static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  // Applies the settings to the running engine's window and frame limiter.
  static void Apply();
};

}  // namespace engine
