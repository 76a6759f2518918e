/*
 * Checks that each of the four scene ids maps to its scene name, that Melodeck has the number
 * 1300, and that a value outside the enum throws with its number in the message.
 */
#include <gtest/gtest.h>

#include "framework/scenes/SceneId.h"

using namespace melodeck;

TEST(SceneIdTest, NamesTheFourScenesAndRefusesOtherValues) {
  EXPECT_EQ(SceneIdExtensions::ToSceneName(SceneId::AppStartup), "App Startup");
  EXPECT_EQ(SceneIdExtensions::ToSceneName(SceneId::Intro), "Intro");
  EXPECT_EQ(SceneIdExtensions::ToSceneName(SceneId::ProjectManager), "Project Manager");
  EXPECT_EQ(SceneIdExtensions::ToSceneName(SceneId::Melodeck), "Melodeck");
  EXPECT_EQ(static_cast<int>(SceneId::Melodeck), 1300);
  try {
    (void)SceneIdExtensions::ToSceneName(static_cast<SceneId>(5));
    FAIL();
  } catch (const UnknownEnumValueException& e) {
    EXPECT_STREQ(e.what(), "Unknown SceneId 5");
  }
}
