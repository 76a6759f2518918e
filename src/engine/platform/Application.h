#pragma once

#include <functional>
#include <string>

namespace engine {

// Application-level state: quitting (refusable through wantsToQuit), focus and platform strings.
class Application {
 public:
  // Asks the loop to stop after the current frame.
  static void Quit();
  // A quit the user asked for (window close): every wantsToQuit handler may refuse it.
  static void RequestQuit();
  [[nodiscard]] static bool isQuitting();
  // Handlers return false to refuse a requested quit. Returns an id for RemoveWantsToQuit.
  static int AddWantsToQuit(std::function<bool()> handler);
  static void RemoveWantsToQuit(int id);

  [[nodiscard]] static bool isFocused();
  static void SetFocused(bool focused);
  [[nodiscard]] static const char* platform() { return "LinuxPlayer"; }
  [[nodiscard]] static bool isMobilePlatform() { return false; }
  [[nodiscard]] static bool isEditor() { return false; }

  static void Reset();
};

}  // namespace engine
