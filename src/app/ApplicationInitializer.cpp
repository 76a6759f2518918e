#include "app/ApplicationInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/InformationDialog.h"
#include "framework/input/InputContextManager.h"
#include "framework/input/PointerInput.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/UserSettings.h"
#include "framework/ui/ButtonAddonsConfiguration.h"
#include "functional/DontDestroyOnLoad.h"

namespace melodeck {

void ApplicationInitializer::OnBeforeSceneLoadRuntimeMethod() {
  // Tweens of destroyed targets are always dropped by our tween library.
  engine::Tweens::Init();
  SceneLoader::OnBeforeSceneUnload.Add(Callback<void()>::Static(&InputContextManager::ClearContexts));
  ButtonAddonsConfiguration::GetSoundsVolume = [] { return UserSettings::Active ? UserSettings::Active->MenusVolume() * 0.5f : 0.5f; };
  // Looked up on every call, so the labels follow a change of language.
  ConfirmationDialog::GetDefaultConfirmText = [] { return Language::Get("yes"); };
  ConfirmationDialog::GetDefaultCancelText = [] { return Language::Get("no"); };
  InformationDialog::GetDefaultConfirmText = [] { return Language::Get("ok"); };

  engine::GameObject* eventSystem = engine::Templates::Instantiate(PersistentTemplates::EventSystemPath);
  eventSystem->set_name("[Event System]");
  eventSystem->AddComponent<DontDestroyOnLoad>();
  // Hover follows a held button or finger, so a figure dragged out of the library over the sheet
  // no longer counts as over the interface; right clicks reach the controls.
  if (auto* pointer = eventSystem->GetComponent<PointerInput>()) pointer->inputModesWithHoverWhenPressing = InputModeFilter::TouchAndMouse;
  engine::GameObject* application = engine::Templates::Instantiate(PersistentTemplates::ApplicationPath);
  application->set_name("[Application]");
  application->AddComponent<DontDestroyOnLoad>();
  engine::GameObject* transitioner = engine::Templates::Instantiate(PersistentTemplates::SceneTransitionerPath);
  transitioner->set_name("Scene Transitioner");
  transitioner->transform().SetParent(&application->transform(), false);
}

}  // namespace melodeck
