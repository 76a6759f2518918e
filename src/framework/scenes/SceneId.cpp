/*
 * Maps scene ids to scene names; the switch has no default, so a number that matches no case
 * reaches the throw after it.
 */
#include "framework/scenes/SceneId.h"

#include <fmt/format.h>

namespace melodeck {

std::string SceneIdExtensions::ToSceneName(SceneId id) {
  switch (id) {
    case SceneId::AppStartup: return "App Startup";
    case SceneId::Intro: return "Intro";
    case SceneId::ProjectManager: return "Project Manager";
    case SceneId::Melodeck: return "Melodeck";
  }
  throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "SceneId", static_cast<int>(id)));
}

}  // namespace melodeck
