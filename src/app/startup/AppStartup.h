#pragma once

#include <filesystem>
#include <functional>

#include "framework/startup/AppStartupBase.h"

namespace melodeck {

// The start-up screen's steps: version bookkeeping in "Internal/last_version.json", the clean-up
// of very old settings, the first-run consent, the runtime settings, the user's settings and the
// hand-over to the intro.
class AppStartup : public AppStartupBase {
 public:
  static constexpr const char* CONSENT_MARKER_FILE_NAME = "chinese_privacy_consent_gate";
  // Installations up to this version kept settings the app can no longer read.
  static constexpr int LAST_LEGACY_SETTINGS_VERSION = 9303;

  // The first-run consent marker in the temporary cache folder.
  [[nodiscard]] static std::filesystem::path ConsentMarkerPath();
  // Whether a settings file below "Users" was written by a version after the legacy ones.
  [[nodiscard]] static bool UsersFolderHoldsCurrentSettings(const std::filesystem::path& usersFolder);

 protected:
  void InitializePrioritizedSystems() override {}
  [[nodiscard]] int LoadLastRunAppVersion() override;
  void UpdateLastRunAppVersion() override;
  void RunPrioritizedCompatibilityUpdates(int lastRunAppVersion) override;
  void InitializeOtherSystems() override {}
  void SetupRuntimeSettings() override;
  [[nodiscard]] bool LoadLastUser() override;
  void CallLanguageChooser(std::function<void()> onLanguageChosen) override;
  void RunApp() override;
  [[nodiscard]] engine::Routine RequestInitialConsent() override;
};

}  // namespace melodeck
