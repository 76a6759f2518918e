#pragma once

#include "framework/Events.h"
#include "framework/Language.h"
#include "framework/input/InputContextManager.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"

namespace melodeck {

// The instances behind the framework's static facades (the loaded language, the event bus, the
// active user settings, the path handed to the editor, the input contexts), fresh and installed
// while this lives. The application object owns one; a test fixture makes its own.
class FrameworkInstances {
 public:
  FrameworkInstances() = default;
  FrameworkInstances(const FrameworkInstances&) = delete;
  FrameworkInstances& operator=(const FrameworkInstances&) = delete;

 private:
  Language::Scope language_;
  Events::Scope events_;
  decltype(UserSettings::Active)::Scope userSettings_;
  decltype(Overlord::ProjectScorePath)::Scope projectScorePath_;
  InputContextManager::Scope inputContexts_;
};

}  // namespace melodeck
