/*
 * Checks what start-up leaves in place and how the defaults for dialogs and button sounds follow
 * language and settings. One test starts the app through AppFixture, remembers its long-lived
 * objects and looks for them again after a scene change. The other constructs the fixture without
 * starting it and reads labels and volume through static getters. Language and the active settings
 * are static state, so that test sets the values it relies on before reading them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/ButtonAddonsConfiguration.h"
#include "app/support/AppFixture.h"

using namespace melodeck;

namespace {

TEST(ApplicationInitializerTest, TheThreeLastingObjectsSurviveAChangeOfScene) {
  app_test::AppFixture app;
  app.Start();
  app.Step(2);
  engine::GameObject* application = engine::GameObject::Find("[Application]");
  ASSERT_NE(application, nullptr);
  ASSERT_NE(engine::GameObject::Find("[Event System]"), nullptr);
  engine::Transform* transitioner = application->transform().Find("Scene Transitioner");
  ASSERT_NE(transitioner, nullptr);
  ASSERT_NE(SceneLoader::instance(), nullptr);
  SceneLoader::LoadScene(SceneId::Intro, true);
  ASSERT_TRUE(app.WaitForScene("Intro"));
  // Comparing the address, not just finding the name, tells an object that lived on from one
  // rebuilt under the same name.
  EXPECT_EQ(engine::GameObject::Find("[Application]"), application);
  EXPECT_NE(engine::GameObject::Find("[Event System]"), nullptr);
  EXPECT_EQ(application->transform().Find("Scene Transitioner"), transitioner);
}

TEST(ApplicationInitializerTest, DialogLabelsFollowTheLanguageAndButtonsPlayAtHalfTheMenusVolume) {
  app_test::AppFixture app;
  Language::Load(LanguageZone::en_gb, true);
  const std::string englishYes = ConfirmationDialog::GetDefaultConfirmText();
  Language::Load(LanguageZone::de_de, true);
  EXPECT_NE(ConfirmationDialog::GetDefaultConfirmText(), englishYes);
  EXPECT_EQ(ConfirmationDialog::GetDefaultCancelText(), Language::Get("no"));
  EXPECT_EQ(InformationDialog::GetDefaultConfirmText(), Language::Get("ok"));

  // Without active settings the volume is 0.5; with a menus volume of 0.3 it is half of that,
  // 0.15.
  UserSettings::Active.reset();
  EXPECT_FLOAT_EQ(ButtonAddonsConfiguration::GetSoundsVolume(), 0.5f);
  UserSettings::Active = UserSettings::GetDefault();
  UserSettings::Active->SetMenusVolume(0.3f);
  EXPECT_FLOAT_EQ(ButtonAddonsConfiguration::GetSoundsVolume(), 0.15f);
}

}  // namespace
