#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppInstances.h"
#include "editor/MelodeckScene.h"
#include "framework/LanguageZone.h"

namespace engine {
class Engine;
}

namespace melodeck {

class Score;

// The editor headless, for the developer tools: the app's instances, an engine without a window at
// the frame step of recorded input, the persistent objects, the editor scene "Melodeck", and a
// score installed in it. Opening a score runs one frame before it and one after, the warm-up
// that runs and replays of recorded input share.
class EditorSession {
 public:
  struct Options {
    int width = 1280;
    int height = 800;
    // The software renderer draws real pixels, for screenshots; without it frames only record
    // their draw lists.
    bool software = false;
    LanguageZone zone = LanguageZone::en_gb;
    // The data and cache folders; MELODECK_DATA_DIR and MELODECK_CACHE_DIR (or the platform's) without.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> cacheDir;
  };

  explicit EditorSession(Options options);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // Installs a score file (.ottavel) or any file the importers read; the built-in test score
  // without a path.
  void OpenScore(const std::optional<std::filesystem::path>& path);

  [[nodiscard]] engine::Engine& engine() const { return *engine_; }
  [[nodiscard]] const MelodeckScene::Parts& parts() const { return parts_; }
  [[nodiscard]] Score& score() const;
  // The picture of the last rendered frame as PNG; false when it cannot be written.
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) const;

 private:
  AppInstances instances_;
  std::unique_ptr<engine::Engine> engine_;
  MelodeckScene::Parts parts_;
};

}  // namespace melodeck
