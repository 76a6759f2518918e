#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/startup/CompatibilityUpdater.h"

namespace melodeck {

// The fixed order of the app's start: version bookkeeping, consent, runtime settings, the
// user's settings or a language choice, compatibility updates, and the hand-over to the app.
// Subclasses supply each step.
class AppStartupBase : public engine::Component {
 public:
  // Filled by the start-up scene's template; empty entries are skipped.
  std::vector<std::shared_ptr<CompatibilityUpdater>> updaters;

  void Start() override;

  // Starts the compatibility-update routine on this component; the language chooser's callback.
  void RunCompatibilityUpdates();

  // How long the start waits at most for the platform's splash screen, in real seconds.
  static constexpr float SplashScreenTimeout = 10.0f;

 protected:
  virtual void InitializePrioritizedSystems() = 0;
  // The version that last ran on this device, 0 when none is known.
  [[nodiscard]] virtual int LoadLastRunAppVersion() = 0;
  virtual void UpdateLastRunAppVersion() = 0;
  virtual void RunPrioritizedCompatibilityUpdates(int lastRunAppVersion) = 0;
  virtual void InitializeOtherSystems() = 0;
  virtual void SetupRuntimeSettings() = 0;
  // Makes the user settings available; true when stored settings were found.
  [[nodiscard]] virtual bool LoadLastUser() = 0;
  virtual void CallLanguageChooser(std::function<void()> onLanguageChosen) = 0;
  virtual void RunApp() = 0;
  // The first-run consent gate; the base ends at once.
  [[nodiscard]] virtual engine::Routine RequestInitialConsent();

  // The platform's splash screen state (ours has none, so it is always finished).
  [[nodiscard]] virtual bool IsSplashScreenFinished() const { return true; }
  // The automatic language choice: loads the chosen language and returns true, or returns false
  // when the user must choose.
  [[nodiscard]] virtual bool AutoChooseLanguage();

 private:
  engine::Routine StartUpRoutine();
  engine::Routine CompatibilityUpdates();
  void RunLanguageChooser();
};

}  // namespace melodeck
