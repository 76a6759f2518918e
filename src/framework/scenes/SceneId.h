#pragma once

#include <string>

#include "framework/UnknownEnumValueException.h"

namespace melodeck {

// The app's four scenes.
enum class SceneId {
  AppStartup = 1000,
  Intro = 1100,
  ProjectManager = 1200,
  Melodeck = 1300,
};

class SceneIdExtensions {
 public:
  // "App Startup", "Intro", "Project Manager", "Melodeck"; any other value throws
  // UnknownEnumValueException ("Unknown SceneId 5").
  [[nodiscard]] static std::string ToSceneName(SceneId id);
};

}  // namespace melodeck
