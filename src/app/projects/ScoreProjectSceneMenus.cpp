/*
 * Runs the actions behind the scene's side menu: quitting, importing, the sliding settings panel,
 * the credits overlay and the donation dialog. The settings panel is driven by one sequence, built
 * on first use and then played forwards or backwards, whose callbacks keep isSettingsMenuActive in
 * step. Credits and OnCreditsBackButtonClick are a pair: the second undoes what the first hid,
 * showed and recoloured. Menu, sequence and importer callbacks into the controller hold a
 * reference to it that is tested before use.
 */
#include <memory>
#include <stdexcept>

#include "app/WebAddressesConfiguration.h"
#include "app/credits/CreditsController.h"
#include "app/projects/ScoreProjectSceneController.h"
#include "editing/MessageFormat.h"
#include "editing/components/DonateDialog.h"
#include "editor/help/HelpDialog.h"
#include "editor/settings/SettingsMenuController.h"
#include "editor/sidemenu/SideMenuMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/YieldInstruction.h"
#include "engine/input/EngineService.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/input/IInputContext.h"
#include "io/ScoreImporter.h"

namespace melodeck {

namespace {

constexpr const char* kSettingsMenuTemplate = SettingsMenuController::TemplatePath;

}  // namespace

void ScoreProjectSceneController::Register(IInputContext& context) {
  context.AddKeyListener(engine::KeyCode::Escape, KeyState::Down, KeyCallback::Bind(this, &ScoreProjectSceneController::OnEscape));
}

bool ScoreProjectSceneController::OnEscape(engine::KeyCode, KeyState) {
  ExitApplication();
  return true;
}

void ScoreProjectSceneController::ExitApplication() {
  ConfirmationDialog::Create(MessageFormat::Format(Language::Get("question-really-quit"), Language::Get("app-name")),
                             [] { engine::EngineUtils::ExitApplication(); });
}

void ScoreProjectSceneController::BuildSideMenu() {
  if (!sideMenu) return;
  engine::Ref<ScoreProjectSceneController> self(this);
  SideMenuMethods::CreateMenuEntries(menuEntries, nameToIcon, *sideMenu, [self](SideMenuEntryType entry) {
    if (self) self->OnMenuEntryClick(entry);
  });
}

void ScoreProjectSceneController::LocalizeSideMenu() {
  if (sideMenu) SideMenuMethods::LocalizeEntries(menuEntries, *sideMenu);
}

// An entry type without a case here throws instead of being ignored, so a new menu entry needs its
// case added.
void ScoreProjectSceneController::OnMenuEntryClick(SideMenuEntryType entry) {
  switch (entry) {
    case SideMenuEntryType::Settings: ToggleSettings(); return;
    case SideMenuEntryType::Import: ImportScore(); return;
    case SideMenuEntryType::Help: HelpDialog::Create({}, {}); return;
    case SideMenuEntryType::Credits: Credits(); return;
    case SideMenuEntryType::ExitApplication: ExitApplication(); return;
    case SideMenuEntryType::Donate: OpenDonateDialog(); return;
    default: break;
  }
  throw std::invalid_argument("Wrong SideMenuEntryType with value " + EnumName(entry));
}

void ScoreProjectSceneController::ImportScore() {
  engine::Ref<ScoreProjectSceneController> self(this);
  ScoreImporter::ImportScore([self](const ScorePtr& score, const FileSystemPathWrapper&) {
    if (self) self->OnScoreImported(score);
  });
}

void ScoreProjectSceneController::OnSideTintClick() { ToggleSettings(); }

void ScoreProjectSceneController::ToggleSettings() {
  // The menu is instantiated on the first toggle and reused afterwards. Without a registered
  // template this step is skipped, and the panel still slides without the menu in it.
  if (!settingsMenu && settingsParent && engine::Templates::Has(kSettingsMenuTemplate)) {
    engine::GameObject* menu = engine::Templates::Instantiate(kSettingsMenuTemplate);
    menu->SetActive(true);
    menu->transform().SetParent(settingsParent.get(), false);
    settingsMenu = menu;
    if (auto* settings = menu->GetComponent<SettingsMenuController>()) {
      engine::Ref<ScoreProjectSceneController> self(this);
      settings->OnCloseSettings.Add(Callback<void()>::Owned(
          [self] {
            if (self) self->ToggleSettings();
          },
          this));
    }
  }
  if (!settingsMenuTween) BuildSettingsSlide();
  if (!settingsMenuTween) return;
  // The flag changes in the sequence's callbacks, not here: it stays true until the slide is
  // rewound, so a toggle during closing asks for backwards again.
  if (isSettingsMenuActive) settingsMenuTween->PlayBackwards();
  else settingsMenuTween->PlayForward();
}

void ScoreProjectSceneController::BuildSettingsSlide() {
  auto* panel = settingsParent ? dynamic_cast<engine::RectTransform*>(settingsParent->parent()) : nullptr;
  if (panel == nullptr) return;
  // The tint starts clear because the fade runs from the present colour to SettingsTintAlpha;
  // rewinding then leads back to clear.
  if (sidebarBackgroundTint) sidebarBackgroundTint->set_color(sidebarBackgroundTint->color().WithAlpha(0));
  // The panel's way in is its own width, read on every step, so it fits a window that changed.
  engine::Ref<engine::RectTransform> slid(panel);
  // The resting x is read once, when the slide is built. With start -400 and a width of 400,
  // progress 0.5 puts the panel at -200 and 1 puts it at 0.
  const float start = panel->anchoredPosition().x;
  auto progress = std::make_shared<float>(0.0f);
  engine::Ref<engine::Sequence> sequence = engine::Tweens::NewSequence();
  sequence->Append(engine::Tweens::To<float>([progress] { return *progress; },
                                             [progress, slid, start](float value) {
                                               *progress = value;
                                               if (slid) slid->set_anchoredPosition({start + value * slid->rectSize().x, slid->anchoredPosition().y});
                                             },
                                             1.0f, SettingsSlideDuration));
  if (sidebarBackgroundTint) sequence->Join(engine::ComponentTweens::Fade(*sidebarBackgroundTint, SettingsTintAlpha, SettingsSlideDuration));
  engine::Ref<ScoreProjectSceneController> self(this);
  // The sequence must survive its end, because the same one is played backwards to close the menu.
  sequence->SetAutoKill(engine::AutoKill::Off)
      .SetTarget(this)
      .OnPlay([self] {
        if (!self) return;
        self->isSettingsMenuActive = true;
        if (self->subSideMenuParent) self->subSideMenuParent->SetActive(true);
        if (self->sidebarBackgroundTint) self->sidebarBackgroundTint->gameObject().SetActive(true);
      })
      .OnRewind([self] {
        if (!self) return;
        self->isSettingsMenuActive = false;
        if (self->subSideMenuParent) self->subSideMenuParent->SetActive(false);
        if (self->sidebarBackgroundTint) self->sidebarBackgroundTint->gameObject().SetActive(false);
      });
  sequence->Pause();
  settingsMenuTween = sequence;
}

void ScoreProjectSceneController::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) {
  // A size change that comes before the last one was handled replaces its routine, so a burst of
  // events ends in one correction.
  if (setSizeFromAspectRatioRoutine.valid()) StopRoutine(setSizeFromAspectRatioRoutine);
  setSizeFromAspectRatioRoutine = StartRoutine(SetSizeFromAspectRatio());
}

engine::Routine ScoreProjectSceneController::SetSizeFromAspectRatio() {
  co_yield nullptr;
  co_yield engine::WaitForEndOfFrame{};
  setSizeFromAspectRatioRoutine = {};
  FixMenuPosition();
}

// Only a slide that is running or fully open needs a new position; a closed one sits at its start
// x, where the width is multiplied by 0.
void ScoreProjectSceneController::FixMenuPosition() {
  engine::Sequence* slide = settingsMenuTween.get();
  if (slide == nullptr) return;
  if (slide->isPlaying()) {
    // A running slide jumps to the end it is heading for: 0 when closing, the full duration when
    // opening.
    slide->Goto(slide->isBackwards() ? 0.0f : slide->Duration(), engine::PlayState::Playing);
  } else if (slide->isComplete()) {
    // Already at its end, the slide is restarted and sent there again so that the setter runs with
    // the panel's new width.
    slide->Restart();
    slide->Goto(slide->Duration(), engine::PlayState::Paused);
  }
}

void ScoreProjectSceneController::Credits() {
  // A second opening would save the white background as the camera's colour and add another back
  // listener.
  if (creditsObject) return;
  if (sceneCamera) {
    cameraColor = sceneCamera->backgroundColor();
    sceneCamera->set_backgroundColor(engine::Color::white());
  }
  if (workingArea) workingArea->gameObject().SetActive(false);
  if (versionLabel) versionLabel->gameObject().SetActive(false);
  if (backButton) {
    engine::Ref<ScoreProjectSceneController> self(this);
    backButton->onClick.AddListener([self] {
      if (self) self->OnCreditsBackButtonClick();
    });
    backButton->gameObject().SetActive(true);
  }
  // The overlay becomes a sibling of the working area, as a child of it would be hidden along with
  // it.
  engine::Transform* parent = workingArea ? workingArea->parent() : nullptr;
  engine::GameObject* overlay = engine::Templates::Instantiate(creditsTemplate);
  overlay->transform().SetParent(parent, false);
  creditsObject = overlay;
  if (auto* controller = overlay->GetComponent<CreditsController>()) {
    engine::Ref<ScoreProjectSceneController> self(this);
    controller->OnBackButtonClick = [self] {
      if (self) self->OnCreditsBackButtonClick();
    };
  }
}

void ScoreProjectSceneController::OnCreditsBackButtonClick() {
  if (creditsObject) engine::Object::Destroy(creditsObject.get());
  creditsObject.reset();
  if (versionLabel) versionLabel->gameObject().SetActive(true);
  if (workingArea) workingArea->gameObject().SetActive(true);
  if (backButton) {
    backButton->onClick.RemoveAllListeners();
    backButton->gameObject().SetActive(false);
  }
  if (sceneCamera) sceneCamera->set_backgroundColor(cameraColor);
}

void ScoreProjectSceneController::OpenDonateDialog() {
  DonateDialog::Create(
      [] {
        // The click is stored before the address is looked at, so it ends the automatic dialog
        // even when no page opens.
        engine::Preferences::SetInt(HAS_CLICKED_DONATE, 1);
        engine::Preferences::Save();
        // Without an address there is no page to open.
        const std::string& address = WebAddressesConfiguration::DonationAddress();
        if (!address.empty()) (void)engine::Application::OpenURL(address);
      },
      {}, {});
  // Runs as soon as the dialog has been created, without waiting for an answer, so opening it from
  // the menu also restarts the count.
  engine::Preferences::SetInt(DONATE_COUNT, 1);
  engine::Preferences::Save();
}

void ScoreProjectSceneController::HandleDonationDialog() {
  if (engine::Preferences::GetInt(HAS_CLICKED_DONATE, 0) == 1) return;
  const int count = engine::Preferences::GetInt(DONATE_COUNT, 1);
  if (count <= 0) OpenDonateDialog();
  // The count goes round from 0 to 9, and the dialog opens at 0. With nothing stored, the first
  // call reads 1 and stores 2, the ninth reads 9 and stores 0, and the tenth opens the dialog and
  // stores 1. A negative count is treated as 0.
  engine::Preferences::SetInt(DONATE_COUNT, (std::max(count, 0) + 1) % 10);
  engine::Preferences::Save();
}

}  // namespace melodeck
