#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/state/Instance.h"

namespace engine {

// The roots the app writes under: the persistent data folder and the temporary cache folder,
// and the read-only assets folder.
class Paths {
 public:
  // The roots as worked out or set; the application object and test fixtures own theirs.
  struct Roots {
    std::optional<std::filesystem::path> data, cache, assets;
  };
  using Scope = Instance<Roots>::Scope;

  // MELODECK_DATA_DIR, else the XDG data home for "Melodeck" (~/.local/share/Melodeck).
  [[nodiscard]] static const std::filesystem::path& persistentDataPath();
  // MELODECK_CACHE_DIR, else the XDG cache home for "Melodeck".
  [[nodiscard]] static const std::filesystem::path& temporaryCachePath();
  // MELODECK_ASSETS_DIR, else assets/ beside the executable, else the source tree's assets/.
  [[nodiscard]] static const std::filesystem::path& assetsPath();

  static void SetPersistentDataPath(std::filesystem::path path);
  static void SetTemporaryCachePath(std::filesystem::path path);
  static void SetAssetsPath(std::filesystem::path path);
  // Forgets the roots so that they are worked out again from the environment.
  static void Reset();
};

}  // namespace engine
