#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Application-level state: quitting (refusable through wantsToQuit), focus and platform strings.
class Application {
 public:
  // Asks the loop to stop after the current frame.
  static void Quit();
  // A quit the user asked for (window close): every wantsToQuit handler may refuse it.
  static void RequestQuit();
  [[nodiscard]] static bool isQuitting();
  // Forgets a quit (tests).
  static void ResetForTests();
  // Handlers return false to refuse a requested quit. Returns an id for RemoveWantsToQuit.
  static int AddWantsToQuit(std::function<bool()> handler);
  static void RemoveWantsToQuit(int id);

  // Starts a program with an argument vector (no shell); false when it cannot be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  // Opens a web page or a mail link with the desktop's handler (xdg-open, started without a
  // shell). Only http, https and mailto addresses are opened; anything else is refused (false).
  static bool OpenURL(const std::string& url);
  [[nodiscard]] static bool IsOpenableUrl(std::string_view url);
  // Replaces the program starter (tests); an empty one restores the default.
  static void SetLauncher(Launcher launcher);

  [[nodiscard]] static bool isFocused();
  static void SetFocused(bool focused);
  [[nodiscard]] static const char* platform() { return "LinuxPlayer"; }
  [[nodiscard]] static bool isMobilePlatform() { return false; }
  [[nodiscard]] static bool isEditor() { return false; }

  static void Reset();
};

// The platform's splash screen: the desktop build shows none, so it has always finished.
class SplashScreen {
 public:
  [[nodiscard]] static bool isFinished() { return true; }
};

}  // namespace engine
