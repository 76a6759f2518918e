/*
 * Supplies the steps that the start-up base class calls. The last-run version from
 * LastRunVersionFile decides whether old settings are cleared, and it counts as 0 when it cannot
 * be read. The language dialog and the consent dialog both report back through callbacks; the
 * consent routine waits for its answer on a shared flag.
 */
#include "app/startup/AppStartup.h"

#include <exception>

#include "app/startup/LanguageDialog.h"
#include "app/startup/LastRunVersionFile.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "framework/Language.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/FramerateManager.h"
#include "framework/settings/UserSettings.h"
#include "framework/startup/Version.h"

namespace melodeck {

namespace fs = std::filesystem;

// The marker sits in the temporary cache, so clearing that folder brings the consent question
// back.
fs::path AppStartup::ConsentMarkerPath() { return engine::Paths::temporaryCachePath() / CONSENT_MARKER_FILE_NAME; }

int AppStartup::LoadLastRunAppVersion() { return LastRunVersionFile::Read().value_or(0); }

void AppStartup::UpdateLastRunAppVersion() { LastRunVersionFile::Write(Version::AsInt); }

bool AppStartup::UsersFolderHoldsCurrentSettings(const fs::path& usersFolder) {
  std::error_code ec;
  // Looks one level down, at the settings file of each entry. A folder that cannot be listed ends
  // the loop through the error code instead of throwing, and the answer is then false.
  for (fs::directory_iterator it(usersFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path file = it->path() / UserSettings::USER_FILE;
    if (!engine::FileSystem::Exists(file)) continue;
    try {
      const engine::Json json = engine::JsonText::ParseFile(file);
      if (!json.is_object() || !json.contains("ProgramVersion")) continue;
      const engine::Json& version = json.at("ProgramVersion");
      // One file is enough: version 9304 counts as current, 9303 does not.
      if (version.is_number_integer() && version.get<long long>() > LAST_LEGACY_SETTINGS_VERSION) return true;
    } catch (const std::exception&) {
      // An unreadable file is no sign of current settings.
    }
  }
  return false;
}

// A stored version up to 9303 clears the users' folder. An unknown one arrives as 0 and would do
// the same, so the file is read again here to tell a missing version from a stored one.
void AppStartup::RunPrioritizedCompatibilityUpdates(int lastRunAppVersion) {
  if (lastRunAppVersion > LAST_LEGACY_SETTINGS_VERSION) return;
  const fs::path data = engine::Paths::persistentDataPath();
  const fs::path users = data / UserSettings::USERS_FOLDER;
  if (!engine::FileSystem::IsDirectory(users)) return;
  // Without a readable version file the installation may well be a current one that lost it:
  // its settings say so, and are kept.
  if (!LastRunVersionFile::Read() && UsersFolderHoldsCurrentSettings(users)) {
    engine::Debug::Log("The last-run version is unknown, but the settings are current: they are kept");
    return;
  }
  engine::FileSystem::EmptyDirectory(users, data);
}

void AppStartup::SetupRuntimeSettings() {
  engine::Tweens::Init();
  FramerateManager::PerformanceMode();
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
}

bool AppStartup::LoadLastUser() { return UserSettings::Initialize(false); }

void AppStartup::CallLanguageChooser(std::function<void()> onLanguageChosen) {
  LanguageDialog* dialog = LanguageDialog::Create(
      [] {
        UserSettings::Active->LoadLocalizedDefaultSettings();
        if (!UserSettings::Active->Save()) engine::Debug::LogWarning("The chosen language is kept for this run only");
      },
      {});
  // Start-up goes on after the dialog's closing animation, not from its confirm callback, which
  // only loads and saves the defaults.
  dialog->OnEndAnimationAfterConfirm.Add(std::move(onLanguageChosen));
}

void AppStartup::RunApp() {
  engine::Debug::Log("Melodeck " + Version::AsString() + " started");
  SceneLoader::LoadScene(SceneId::Intro, false, 0.15f, 0.4f);
}

engine::Routine AppStartup::RequestInitialConsent() {
  // Loaded before the marker is checked, so this language is set even when no question is asked.
  Language::Load(LanguageZone::zh_cn, false);
  const fs::path marker = ConsentMarkerPath();
  if (engine::FileSystem::Exists(marker)) co_return;
  // Shared by the routine and the dialog's callback; the routine keeps yielding until the callback
  // sets it.
  auto granted = std::make_shared<bool>(false);
  ChinesePrivacyPolicyDialog::Create(
      [marker, granted] {
        try {
          engine::FileSystem::CreateDirectories(marker.parent_path());
          engine::FileSystem::WriteAllTextAtomic(marker, "1");
        } catch (const std::exception& e) {
          // Consent is granted for this run all the same; it is asked again at the next start.
          engine::Debug::LogWarning(std::string("The consent marker cannot be written: ") + e.what());
        }
        *granted = true;
      },
      true);
  while (!*granted) co_yield nullptr;
}

}  // namespace melodeck
