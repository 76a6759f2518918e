#pragma once

#include <stdexcept>
#include <string>

namespace melodeck {

// The app's four scenes.
enum class SceneId {
  AppStartup = 1000,
  Intro = 1100,
  ProjectManager = 1200,
  Melodeck = 1300,
};

// Raised for a value outside the enumeration.
class UnknownEnumValueException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class SceneIdExtensions {
 public:
  // "App Startup", "Intro", "Project Manager", "Melodeck"; any other value throws
  // UnknownEnumValueException ("Unknown SceneId 5").
  [[nodiscard]] static std::string ToSceneName(SceneId id);
};

}  // namespace melodeck
