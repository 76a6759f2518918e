#pragma once

namespace melodeck {

// Registers the app's own scenes ("App Startup", "Intro", "Project Manager") and the templates
// of its dialogs and screens.
class AppScenes {
 public:
  static void Register();
  static void RegisterTemplates();
};

}  // namespace melodeck
