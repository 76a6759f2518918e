/*
 * Checks the order of the start-up steps by running a start-up component whose steps only write
 * their names to a list. Each test creates the component with Make, sets what its steps should
 * report, and then steps frames until the sequence has ended or waits for something. The branches
 * depend on the stored version, on whether a user exists, on consent and on the splash screen. The
 * last tests check how a version number is stored and written out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/Language.h"
#include "framework/startup/AppStartupBase.h"
#include "framework/startup/SerializableGameVersion.h"
#include "framework/startup/Version.h"
#include "engine/input/EngineService.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

using Steps = std::vector<std::string>;

// Records every step it is asked to run.
class RecordingStartup : public AppStartupBase {
 public:
  // Points to the list of the test class; Make sets it right after the component is added, before
  // a frame lets a step write to it.
  Steps* steps = nullptr;
  int storedVersion = 0;
  bool hasUser = true;
  bool splashFinished = true;
  bool consentFrames = false;
  // Keeps the callback of the language chooser, so that a test decides when the choice is made.
  std::function<void()> pendingLanguageChoice;

 protected:
  void InitializePrioritizedSystems() override { steps->push_back("InitializePrioritizedSystems"); }
  int LoadLastRunAppVersion() override {
    steps->push_back("LoadLastRunAppVersion");
    return storedVersion;
  }
  void UpdateLastRunAppVersion() override {
    steps->push_back("UpdateLastRunAppVersion");
    // Behaves like a real version file: a later load returns the current version.
    storedVersion = Version::AsInt;
  }
  void RunPrioritizedCompatibilityUpdates(int v) override { steps->push_back("RunPrioritizedCompatibilityUpdates " + std::to_string(v)); }
  void InitializeOtherSystems() override { steps->push_back("InitializeOtherSystems"); }
  void SetupRuntimeSettings() override { steps->push_back("SetupRuntimeSettings"); }
  bool LoadLastUser() override {
    steps->push_back("LoadLastUser");
    return hasUser;
  }
  void CallLanguageChooser(std::function<void()> onChosen) override {
    steps->push_back("CallLanguageChooser");
    pendingLanguageChoice = std::move(onChosen);
  }
  void RunApp() override { steps->push_back("RunApp"); }
  engine::Routine RequestInitialConsent() override {
    steps->push_back("RequestInitialConsent");
    // Without the flag the routine ends without yielding; with it, consent takes two more frames.
    if (consentFrames) {
      co_yield nullptr;
      co_yield nullptr;
      steps->push_back("consent given");
    }
  }
  bool IsSplashScreenFinished() const override { return splashFinished; }
  // False sends a start without a user to the chooser; with the flag set, the base class makes its
  // own choice.
  bool AutoChooseLanguage() override { return autoChoice ? AppStartupBase::AutoChooseLanguage() : false; }

 public:
  bool autoChoice = false;
};

class Updater : public CompatibilityUpdater {
 public:
  Updater(Steps* s, std::string name) : steps(s), id(std::move(name)) {}
  // Yields between its two entries, so an updater that started before the previous one had
  // finished would show up between them.
  engine::Routine ExecuteUpdate(int v) override {
    steps->push_back(id + " " + std::to_string(v));
    co_yield nullptr;
    steps->push_back(id + " done");
  }
  Steps* steps;
  std::string id;
};

class AppStartupBaseTest : public ::testing::Test {
 protected:
  // The automatic language choice loads the static language table, which must not carry over into
  // the next test.
  void TearDown() override { Language::Unload(); }
  testing_support::EngineFixture fx;
  testing_support::LogCapture logs;
  Steps steps;

  RecordingStartup* Make() {
    auto* s = engine::GameObject::Create("App Startup")->AddComponent<RecordingStartup>();
    s->steps = &steps;
    return s;
  }
};

TEST_F(AppStartupBaseTest, AFirstRunRunsEveryStepAndAllUpdatersWithZero) {
  auto* s = Make();
  // The null entry between the two updaters has to be skipped.
  s->updaters = {std::make_shared<Updater>(&steps, "u1"), nullptr, std::make_shared<Updater>(&steps, "u2")};
  fx.Step(6);
  // The version is loaded twice, first for the prioritized updates and again for the updaters.
  // Both get 0, because the new version is stored only after the last updater is done; a start
  // broken off earlier would run the updates again.
  EXPECT_EQ(steps, (Steps{"InitializePrioritizedSystems", "LoadLastRunAppVersion", "RunPrioritizedCompatibilityUpdates 0",
                          "RequestInitialConsent", "InitializeOtherSystems", "SetupRuntimeSettings", "LoadLastUser",
                          "LoadLastRunAppVersion", "u1 0", "u1 done", "u2 0", "u2 done", "UpdateLastRunAppVersion", "RunApp"}));
  EXPECT_EQ(s->storedVersion, 13113);
}

TEST_F(AppStartupBaseTest, TheCurrentVersionRunsNoUpdaterAndKeepsTheVersionFile) {
  auto* s = Make();
  s->storedVersion = Version::AsInt;
  s->updaters = {std::make_shared<Updater>(&steps, "u1")};
  fx.Step(3);
  // With equal versions three kinds of step are missing: the prioritized updates, the updaters and
  // the storing of the version.
  EXPECT_EQ(steps, (Steps{"InitializePrioritizedSystems", "LoadLastRunAppVersion", "RequestInitialConsent", "InitializeOtherSystems",
                          "SetupRuntimeSettings", "LoadLastUser", "LoadLastRunAppVersion", "RunApp"}));
}

TEST_F(AppStartupBaseTest, TheConsentGateIsWaitedFor) {
  auto* s = Make();
  s->storedVersion = Version::AsInt;
  s->consentFrames = true;
  fx.Step(1);
  // One frame gets as far as the request, and nothing after it may run while consent is pending.
  EXPECT_EQ(steps.back(), "RequestInitialConsent");
  fx.Step(3);
  // Index 3 follows directly after the two version steps and the request, ahead of all other
  // systems.
  EXPECT_EQ(steps[3], "consent given");
  EXPECT_EQ(steps.back(), "RunApp");
}

TEST_F(AppStartupBaseTest, WithoutAUserTheLanguageChooserRunsTheUpdatesWhenDone) {
  auto* s = Make();
  s->storedVersion = Version::AsInt;
  s->hasUser = false;
  fx.Step(2);
  // The sequence rests here: without a call of the stored callback, RunApp is not reached.
  ASSERT_EQ(steps.back(), "CallLanguageChooser");
  ASSERT_TRUE(s->pendingLanguageChoice);
  // Stands for the user's choice; the rest of the start then runs within the next frame.
  s->pendingLanguageChoice();
  fx.Step();
  EXPECT_EQ(steps.back(), "RunApp");
}

TEST_F(AppStartupBaseTest, TheAutomaticLanguageChoiceLoadsChineseAndSkipsTheChooser) {
  auto* s = Make();
  s->autoChoice = true;
  s->storedVersion = Version::AsInt;
  s->hasUser = false;
  fx.Step(2);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "CallLanguageChooser"), 0);
  EXPECT_EQ(steps.back(), "RunApp");
  EXPECT_TRUE(Language::IsInitialized());
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::zh_cn);
  // A lookup shows that the texts were really loaded and not just the zone set.
  EXPECT_EQ(Language::Get("yes"), "是");
}

TEST_F(AppStartupBaseTest, ASplashScreenThatNeverEndsCostsAtMostTenSeconds) {
  auto fake = std::make_unique<testing_support::FakeEngineService>();
  // Ownership moves to the engine below, so this plain pointer is kept to move the clock.
  auto* clock = fake.get();
  engine::EngineService::Implementation = std::move(fake);
  auto* s = Make();
  s->storedVersion = Version::AsInt;
  s->splashFinished = false;
  for (int i = 0; i < 10; ++i) {  // the start notes t0 = 1 s
    clock->Advance(1.0f);
    fx.Step();
  }
  // After ten steps the clock stands at 10 s, 9 s after the start, so the limit of 10 s is not
  // reached.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "LoadLastUser"), 0);
  // Now 11.5 - 1 = 10.5 s have passed, which is over the limit.
  clock->Advance(1.5f);
  fx.Step();
  EXPECT_TRUE(logs.Contains("Continuing because splash screen is reportedly still showing after 10s."));
  EXPECT_EQ(steps.back(), "RunApp");
}

TEST(VersionTest, TheLastRunVersionRecordIsOneValue) {
  engine::Json j = SerializableGameVersion{Version::AsInt};
  // The exact text matters because version files that are already stored have this form.
  EXPECT_EQ(engine::JsonText::Indented(j), "{\n  \"Value\": 13113\n}");
  EXPECT_EQ(engine::JsonText::Parse("{\"Value\": 9303}").get<SerializableGameVersion>().Value, 9303);
}

TEST(VersionTest, FormatsMajorAndTwoDigitMinorAndPatch) {
  EXPECT_EQ(Version::AsString(), "v1.31.13");
  // The number is major * 10000 + minor * 100 + patch, so 13113 splits into 1, 31 and 13.
  EXPECT_EQ(Version::GetVersionAsString(13113), "1.31.13");
  EXPECT_EQ(Version::GetVersionAsString(10203), "1.02.03");
  // Below 10000 the major part is 0, and a one-digit patch is padded: 9303 gives 0, 93 and 03.
  EXPECT_EQ(Version::GetVersionAsString(9303), "0.93.03");
}

}  // namespace
