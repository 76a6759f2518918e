#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/sidemenu/SideMenuEntryType.h"
#include "editor/sidemenu/SideMenuMethods.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "framework/Callback.h"
#include "framework/input/IInputMapper.h"
#include "framework/screen/ScreenManager.h"
#include "io/common/FileSystemPathWrapper.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sequence;
class Sprite;
class Text;
}  // namespace engine

namespace melodeck {

class Dialog;
class Melodeck;
class ScoreObject;
class ScreenshotsExporter;
class SettingsMenuController;
class SheetActions;
class SheetZoomAndDrag;
struct MobileBackButtonPressedEvent;

// The editor's sliding side menu: the project commands over a darkened tint, the app name with
// its version, and the settings screen in place of the rows. Before a command replaces or leaves
// the score it asks whether to save unsaved changes; it also guards quitting the app.
class SideMenuController : public engine::Component, public IInputMapper {
 public:
  static constexpr float distanceToTriggerDrag = 20;
  static constexpr float kOpenDuration = 0.25f;
  static constexpr float kTintAlpha = 70.0f / 255.0f;
  static constexpr float kMaxWidthOfCanvas = 0.85f;

  inline static const std::vector<SideMenuEntryType> menuEntries = {
      SideMenuEntryType::New,       SideMenuEntryType::Save,     SideMenuEntryType::SaveCopy,
      SideMenuEntryType::Import,    SideMenuEntryType::Export,   SideMenuEntryType::Separator,
      SideMenuEntryType::Settings,  SideMenuEntryType::Help,     SideMenuEntryType::BackToProjects};

  SideMenuController();
  ~SideMenuController() override;

  // Scene references.
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  engine::Ref<engine::RectTransform> movingSidebar;
  engine::Ref<engine::GameObject> sidebarContents;
  engine::Ref<engine::Image> sidebarBackgroundTint;
  engine::Ref<engine::RectTransform> menuParent;
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::GameObject> sideMenuDragger;
  engine::Ref<engine::GameObject> sideMenuLogo;
  engine::Ref<engine::GameObject> forSchoolsText;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<Melodeck> melodeck;
  engine::Ref<SheetActions> sheetActions;
  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<ScreenshotsExporter> screenshotsExport;
  engine::Ref<SheetZoomAndDrag> sheetZoomAndDrag;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Register(IInputContext& context) override;

  void OnMenuButtonClick() { ToggleMenu(); }
  void OnSidebarBlockerClick();
  void Menu_ExportScore();
  void OnMenuEntryClick(SideMenuEntryType entry);
  void ToggleMenu();
  void Menu_ToggleSettings();
  void ExitApplication();
  // The platform's quit request: true lets the app quit.
  [[nodiscard]] bool OnWantsToQuit();

  // The dragger's pointer events.
  void OnDraggerPotentialDrag(engine::Vector2 pointerPosition);
  void OnDraggerDrag(engine::Vector2 pointerPosition);
  void OnDraggerClick();

  // Without unsaved changes runs `action` at once; otherwise asks to save first. The action does
  // not run after a failed save.
  void AskForSaveThenExecute(const std::function<void()>& action);
  // The same after a leading message; without unsaved changes the message asks to continue.
  Dialog* AskForSaveThenExecute(const std::string& text, const std::function<void()>& action);

  [[nodiscard]] bool isSidebarOpen() const { return isSidebarOpen_; }
  [[nodiscard]] engine::Text* saveLabel() const { return saveLabel_.get(); }
  [[nodiscard]] SettingsMenuController* settingsMenu() const { return settingsMenu_.get(); }
  [[nodiscard]] Dialog* exitQuestionDialog() const { return exitQuestionDialog_.get(); }
  [[nodiscard]] bool isExitingApplicationNormally() const { return isExitingApplicationNormally_; }
  [[nodiscard]] engine::Sequence* sidebarOpenTween() const { return sidebarOpenTween_.get(); }

 private:
  class SkinSwitch;

  void InstantiateSideMenu();
  void CreateSidebarOpenTween();
  void OnTweenPlay();
  void OnTweenRewind();
  void ChangeSaveLabel();
  void SetCoversSheetInput(bool covers);
  // True when the score was saved.
  bool SaveScore(bool doToggleMenu, bool saveCopy);
  void SaveCopy();
  void ExportCleanup(const FileSystemPathWrapper& path, bool success);
  void BackToProjects();
  void SetSizeFromAspectRatio();
  engine::Routine ResizeAtEndOfNextFrame();
  void OnLanguageChanged();
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs& args);
  void OnMobileBackButtonPressed(const MobileBackButtonPressedEvent& e);

  SideMenuMethods::IconDictionary nameToIcon_;
  bool isSidebarOpen_ = false;
  engine::Ref<engine::Sequence> sidebarOpenTween_;
  engine::Vector2 startPosForSidebarDrag_;
  bool hasAnimatedSidebarAfterDown_ = false;
  float defaultSidebarWidth_ = 0;
  engine::RoutineHandle setSizeFromAspectRatioRoutine_;
  engine::Ref<SettingsMenuController> settingsMenu_;
  engine::Ref<engine::GameObject> settingsParent_;
  engine::Ref<engine::Text> saveLabel_;
  engine::Ref<Dialog> exitQuestionDialog_;
  bool isExitingApplicationNormally_ = false;
  std::unique_ptr<SkinSwitch> skinSwitch_;
  Callback<void()> languageHandler_;
  Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)> screenHandler_;
  int wantsToQuitId_ = -1;
  int escapeConsumedFrame_ = -1;
};

}  // namespace melodeck
