/*
 * Starts the app on prepared data folders and checks what the start-up asks, loads, stores and
 * deletes. The tests write the consent marker, the version file and the user settings before
 * calling Start, then wait for the Intro scene and inspect the files and the active settings. The
 * parameterized part shows which combinations of stored version and settings version empty the
 * users folder. Files have to be in place before Start, because the start-up decides from what it
 * finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/startup/AppStartup.h"
#include "app/startup/LastRunVersionFile.h"
#include "editing/dialogs/ChinesePrivacyPolicyDialog.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/platform/Screen.h"
#include "framework/Language.h"
#include "framework/settings/UserSettings.h"
#include "app/support/AppFixture.h"

using namespace melodeck;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
  // An output stream does not create folders, so the parents must exist first. The temporary
  // stream closes at the end of its statement, which leaves the text on disk before the app
  // starts.
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A missing file reads as an empty string, so a comparison with the expected text fails instead of
// throwing.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The language is en_gb because a start without saved settings ends up with zh_cn. The active
// language therefore reveals whether this file was loaded.
std::string SettingsAt(int programVersion) {
  return "{\n  \"Name\": \"Default\",\n  \"ProgramVersion\": " + std::to_string(programVersion) + ",\n  \"Language\": \"en_gb\"\n}";
}

class AppStartupTest : public ::testing::Test {
 protected:
  fs::path Users() const { return app.Data() / "Users"; }
  fs::path Marker() const { return app.Cache() / AppStartup::CONSENT_MARKER_FILE_NAME; }
  fs::path VersionFile() const { return app.Data() / "Internal" / "last_version.json"; }
  // A failed ASSERT leaves only this helper and not the calling test, which then runs on to its
  // own wait for the Intro scene.
  void Agree() {
    auto* dialog = engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>();
    ASSERT_NE(dialog, nullptr);
    for (int page = 0; page < 3; ++page) {
      app.Step(40);
      app.Click(*dialog->AgreeButton);
    }
  }

  app_test::AppFixture app;
};

TEST_F(AppStartupTest, AFirstStartAsksForConsentInChineseAndStoresTheVersionBeforeTheIntro) {
  app.Start();
  app.Step(45);
  EXPECT_EQ(app.SceneName(), "App Startup");
  ASSERT_NE(engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>(), nullptr);
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::zh_cn);
  EXPECT_FALSE(fs::exists(VersionFile())) << "nothing is recorded before consent";

  Agree();
  ASSERT_TRUE(app.WaitForScene("Intro"));
  EXPECT_EQ(Read(Marker()), "1");
  // Compares the exact text, so the line breaks and the indentation of the written JSON count as
  // well.
  EXPECT_EQ(Read(VersionFile()), "{\n  \"Value\": 13113\n}");
  ASSERT_TRUE(UserSettings::Active);
  EXPECT_EQ(UserSettings::Active->Language(), LanguageZone::zh_cn);
  EXPECT_FALSE(fs::exists(Users() / "Default" / "settings.json")) << "the defaults are not saved yet";
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(AppStartupTest, ASecondStartAsksNothingAndLoadsTheSavedSettings) {
  // The marker stands for consent given earlier; with it in place the dialog is not expected to
  // appear.
  Write(Marker(), "1");
  Write(VersionFile(), "{\n  \"Value\": 13113\n}");
  Write(Users() / "Default" / "settings.json", SettingsAt(13113));
  app.Start();
  app.Step(3);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<ChinesePrivacyPolicyDialog>(), nullptr);
  ASSERT_TRUE(app.WaitForScene("Intro"));
  ASSERT_TRUE(UserSettings::Active);
  EXPECT_EQ(UserSettings::Active->Language(), LanguageZone::en_gb);
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::en_gb);
}

// One installation to start from and its expected outcome. The name becomes part of the test name,
// so it may hold only letters, digits and underscores. In versionFile, nullopt means that no file
// is written, while an empty string writes an empty file.
struct VersionCase {
  const char* name;
  std::optional<std::string> versionFile;
  int settingsVersion;
  bool usersKept;
};

// GoogleTest finds this function by its name and prints the case name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class StartupVersionTest : public AppStartupTest, public ::testing::WithParamInterface<VersionCase> {};

// A lost or broken version file never costs current settings; a stored legacy version does.
TEST_P(StartupVersionTest, TheUsersFolderIsEmptiedOnlyForLegacyInstallations) {
  const VersionCase& c = GetParam();
  Write(Marker(), "1");
  if (c.versionFile) Write(VersionFile(), *c.versionFile);
  Write(Users() / "Default" / "settings.json", SettingsAt(c.settingsVersion));
  app.Start();
  ASSERT_TRUE(app.WaitForScene("Intro")) << "the start-up goes on";
  EXPECT_TRUE(fs::is_directory(Users())) << "the folder itself stays";
  EXPECT_EQ(fs::exists(Users() / "Default" / "settings.json"), c.usersKept);
  // Checks the same outcome through the loaded settings: a kept file gives its en_gb, an emptied
  // folder gives the zh_cn default.
  EXPECT_EQ(UserSettings::Active->Language(), c.usersKept ? LanguageZone::en_gb : LanguageZone::zh_cn);
  // Whatever was stored before, the start-up leaves the current version behind, so the next start
  // finds a readable file.
  EXPECT_EQ(LastRunVersionFile::Read(), 13113);
}

// The stored version decides when it can be read: 9303 empties the folder and 9304 keeps it,
// although the settings say 13113 in both cases. When the file is missing, empty or not a version,
// the ProgramVersion in the settings decides instead, so 13113 is kept while 9303 and 9000 are
// not.
INSTANTIATE_TEST_SUITE_P(Cases, StartupVersionTest,
                         ::testing::Values(VersionCase{"Stored9303", "{\"Value\": 9303}", 13113, false},
                                           VersionCase{"Stored9304", "{\"Value\": 9304}", 13113, true},
                                           VersionCase{"Stored1", "{\"Value\": 1}", 13113, false},
                                           VersionCase{"MissingWithCurrentSettings", std::nullopt, 13113, true},
                                           VersionCase{"MissingWithLegacySettings", std::nullopt, 9303, false},
                                           VersionCase{"EmptyWithCurrentSettings", "", 13113, true},
                                           VersionCase{"InvalidJsonWithCurrentSettings", "{\"Value\": 13", 13113, true},
                                           VersionCase{"NotAVersionWithLegacySettings", "[1, 2]", 9000, false}),
                         [](const ::testing::TestParamInfo<VersionCase>& param) { return std::string(param.param.name); });

}  // namespace
