#pragma once

namespace melodeck {

// The start-up screen "App Startup": the app's background with its emblem, and the start-up
// steps of AppStartup, over which the first-run consent opens.
class AppStartupScene {
 public:
  static constexpr const char* SceneName = "App Startup";
  static void Build();
};

}  // namespace melodeck
