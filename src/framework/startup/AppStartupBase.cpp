/*
 * Runs the app's start as two routines in sequence. StartUpRoutine prepares the systems, passes
 * the consent step and the splash screen, and obtains stored settings or a language;
 * CompatibilityUpdates then runs the updaters when the version changed and ends in RunApp. Both
 * compare the stored last-run version with Version::AsInt, so the stored value has to stay old
 * until the second routine is done with it.
 */
#include "framework/startup/AppStartupBase.h"

#include "engine/core/Ref.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/LanguageUtils.h"
#include "framework/startup/Version.h"

namespace melodeck {

using engine::EngineService;

void AppStartupBase::Start() { StartRoutine(StartUpRoutine()); }

engine::Routine AppStartupBase::RequestInitialConsent() { co_return; }

engine::Routine AppStartupBase::StartUpRoutine() {
  InitializePrioritizedSystems();
  int lastRun = LoadLastRunAppVersion();
  if (lastRun != Version::AsInt) RunPrioritizedCompatibilityUpdates(lastRun);

  co_yield RequestInitialConsent();

  InitializeOtherSystems();
  SetupRuntimeSettings();
  const float t0 = EngineService::realtimeSinceStartup();
  while (!IsSplashScreenFinished()) {
    co_yield nullptr;
    if (EngineService::realtimeSinceStartup() > t0 + SplashScreenTimeout) {
      engine::Debug::Log("Continuing because splash screen is reportedly still showing after 10s.", this);
      break;
    }
  }

  if (LoadLastUser()) RunCompatibilityUpdates();
  else RunLanguageChooser();
}

bool AppStartupBase::AutoChooseLanguage() {
  // The platform's language is not consulted: the choice is the same on every device.
  std::optional<LanguageZone> zone = LanguageUtils::AutoChooseLanguage("", "");
  if (!zone) return false;
  Language::Load(*zone, false);
  return true;
}

void AppStartupBase::RunLanguageChooser() {
  if (AutoChooseLanguage()) {
    RunCompatibilityUpdates();
    return;
  }
  engine::Ref<AppStartupBase> self(this);
  // The chooser may answer after this component is gone, so the callback tests self before using
  // it.
  CallLanguageChooser([self] {
    if (self) self->RunCompatibilityUpdates();
  });
}

void AppStartupBase::RunCompatibilityUpdates() { StartRoutine(CompatibilityUpdates()); }

engine::Routine AppStartupBase::CompatibilityUpdates() {
  int lastRun = LoadLastRunAppVersion();
  if (lastRun != Version::AsInt) {
    // Copied, so an updater that changes the list does not disturb the walk.
    auto list = updaters;
    for (const auto& updater : list) {
      if (!updater) continue;
      co_yield updater->ExecuteUpdate(lastRun);
    }
    // Written only after the last updater, so a start that is cut short earlier runs the updaters
    // again next time.
    UpdateLastRunAppVersion();
  }
  RunApp();
}

}  // namespace melodeck
