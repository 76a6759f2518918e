/*
 * Checks that a nested FrameworkInstances gives the static facades an empty state and that its end
 * restores the outer one. The test fills the facades, finds them empty in an inner scope,
 * overwrites several there, and compares the outer values once the scope has closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/EventListener.h"
#include "framework/Events.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "framework/settings/Overlord.h"
#include "framework/settings/UserSettings.h"
#include "score/ModelText.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

// The facades forward to the instances the innermost owner holds: a fresh set while it lives,
// the previous one, untouched, afterwards.
TEST(FrameworkInstancesTest, AnOwnerGivesTheFacadesFreshStateAndPutsTheOldBack) {
  testing_support::EngineFixture fx;
  Language::Load(LanguageZone::de_de, true);
  auto settings = std::make_shared<UserSettings>();
  UserSettings::Active = settings;
  Overlord::ProjectScorePath = "/outer/score.ottavel";
  Events::AddListener<NotesVolumeChangeEvent>(EventListener<NotesVolumeChangeEvent>::Make([](const auto&) {}));
  {
    FrameworkInstances inner;
    EXPECT_FALSE(Language::IsInitialized());
    EXPECT_EQ(ModelText::TryTranslate("yes"), std::nullopt);
    EXPECT_FALSE(UserSettings::Active);
    EXPECT_EQ(Overlord::ProjectScorePath, "");
    EXPECT_EQ(Events::ListenerCount<NotesVolumeChangeEvent>(), 0u);
    // These values differ from the outer ones, so anything leaking out of the scope would fail the
    // checks below.
    Language::Load(LanguageZone::en_gb, true);
    UserSettings::Active = std::make_shared<UserSettings>();
    Overlord::ProjectScorePath = "/inner/score.ottavel";
  }
  EXPECT_EQ(Language::CurrentZone(), LanguageZone::de_de);
  EXPECT_EQ(ModelText::TryTranslate("yes"), Language::Get("yes"));
  // Compares pointers: the very same settings object must come back, not an equal copy.
  EXPECT_EQ(UserSettings::Active.shared(), settings);
  EXPECT_EQ(Overlord::ProjectScorePath, "/outer/score.ottavel");
  EXPECT_EQ(Events::ListenerCount<NotesVolumeChangeEvent>(), 1u);
  // The outer state outlives this test, so it is emptied by hand to keep it from reaching later
  // ones.
  Events::ClearForTests();
  UserSettings::Active.reset();
  Overlord::ProjectScorePath = "";
  Language::Unload();
}

}  // namespace
