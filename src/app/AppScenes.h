#pragma once

namespace melodeck {

// Registers the app's own scenes ("App Startup", "Intro", "Project Manager"), and every object
// template the scenes instantiate: the framework's, the editing ones and the app's own.
class AppScenes {
 public:
  static void Register();
  static void RegisterTemplates();
};

}  // namespace melodeck
