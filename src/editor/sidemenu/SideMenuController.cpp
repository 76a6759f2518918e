/*
 * Runs the menu that slides in from the left: it opens and closes it, builds its entries on first
 * opening, and carries out the chosen entry. ToggleMenu flips isSidebarOpen_ at once and plays one
 * reusable sequence forwards or backwards; OnTweenPlay shows the contents, and OnTweenRewind hides
 * them and gives input back to the sheet. Entries that would replace the score or leave the editor
 * go through AskForSaveThenExecute, which saves first if the user wishes. Dialogs and tweens can
 * outlive the controller, so callbacks that use it hold a Ref and test it first.
 */
#include "editor/sidemenu/SideMenuController.h"

#include <stdexcept>

#include "editing/UndoSystem.h"
#include "editing/dialogs/NewScoreDialog.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editor/Melodeck.h"
#include "editor/MobileBackButtonPressedEvent.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/help/HelpDialog.h"
#include "editor/helpmode/HelpModeTranslationPath.h"
#include "editor/settings/SettingsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventListenersPack.h"
#include "framework/Events.h"
#include "framework/Language.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/input/IInputContext.h"
#include "framework/input/InputContextComponent.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/startup/Version.h"
#include "io/ISheetSkinSwitch.h"
#include "io/MediaScanner.h"
#include "io/ScoreExporter.h"
#include "io/ScoreImporter.h"
#include "io/ScreenshotsExporter.h"
#include "score/projects/ScoreConfigData.h"
#include "sheet/ScoreObject.h"

#include <fmt/format.h>

namespace melodeck {

// The export re-skins the pages through the zoom controller.
class SideMenuController::SkinSwitch : public ISheetSkinSwitch {
 public:
  explicit SkinSwitch(engine::Ref<SheetZoomAndDrag> zoom) : zoom_(std::move(zoom)) {}
  void SkinSheet(SheetSkinType skinType) override {
    if (zoom_) zoom_->SkinSheet(skinType);
  }

 private:
  engine::Ref<SheetZoomAndDrag> zoom_;
};

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Defined here, where SkinSwitch is a complete type: destroying the unique_ptr that holds it needs
// the full class, which is defined in this file.
SideMenuController::SideMenuController() = default;
SideMenuController::~SideMenuController() = default;

void SideMenuController::Awake() {
  // Taken before Start first narrows the sidebar. SetSizeFromAspectRatio caps this original width
  // each time, so the sidebar can grow back after a narrow screen.
  if (movingSidebar) defaultSidebarWidth_ = movingSidebar->rectSize().x;
  skinSwitch_ = std::make_unique<SkinSwitch>(sheetZoomAndDrag);
}

void SideMenuController::Start() {
  if (forSchoolsText) forSchoolsText->SetActive(false);
  languageHandler_ = Callback<void()>::Bind(this, &SideMenuController::OnLanguageChanged);
  Language::OnLanguageChanged.Add(languageHandler_);
  screenHandler_ = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>::Bind(this, &SideMenuController::OnScreenSizeChanged);
  ScreenManager::ScreenSizeChanged.Add(screenHandler_);
  Events::AddListenersPack(*this).AddListener<MobileBackButtonPressedEvent>(this, &SideMenuController::OnMobileBackButtonPressed);
  engine::Ref<SideMenuController> self(this);
  wantsToQuitId_ = engine::Application::AddWantsToQuit([self] { return !self || self->OnWantsToQuit(); });
  SetSizeFromAspectRatio();
}

void SideMenuController::OnDestroy() {
  Language::OnLanguageChanged.Remove(languageHandler_);
  ScreenManager::ScreenSizeChanged.Remove(screenHandler_);
  if (wantsToQuitId_ >= 0) engine::Application::RemoveWantsToQuit(wantsToQuitId_);
  wantsToQuitId_ = -1;
  // The sequence has auto-kill off, so it would not end by itself and could go on moving a
  // destroyed sidebar.
  if (sidebarOpenTween_) sidebarOpenTween_->Kill();
}

void SideMenuController::Register(IInputContext& context) {
  engine::Ref<SideMenuController> self(this);
  context.AddKeyListener(engine::KeyCode::Escape, KeyState::Down, KeyCallback::Owned(
                                                                      [self](engine::KeyCode, KeyState) {
                                                                        // Consumed only while the menu is open, so
                                                                        // Escape still reaches the sheet otherwise.
                                                                        if (!self || !self->isSidebarOpen_) return false;
                                                                        self->ToggleMenu();
                                                                        // OnMobileBackButtonPressed compares this with the
                                                                        // current frame: if Escape closes the menu in frame
                                                                        // 120, a back event in frame 120 is ignored and one
                                                                        // in frame 121 asks about leaving.
                                                                        self->escapeConsumedFrame_ = engine::EngineService::frameCount();
                                                                        return true;
                                                                      },
                                                                      this));
}

void SideMenuController::OnSidebarBlockerClick() {
  if (isSidebarOpen_) ToggleMenu();
}

void SideMenuController::InstantiateSideMenu() {
  if (versionText) versionText->set_text(Language::Get("app-name") + " " + Version::AsString());
  nameToIcon_.clear();
  for (const auto& sprite : icons) {
    if (!sprite) continue;
    const std::string& name = sprite->name();
    // The icon's key is the part after the first underscore: "01_save" becomes "save", "a_b_c"
    // becomes "b_c", and a name without one is used whole. If two sprites end up with the same
    // key, the later one wins.
    const size_t underscore = name.find('_');
    nameToIcon_[underscore == std::string::npos ? name : name.substr(underscore + 1)] = sprite;
  }
  engine::Ref<SideMenuController> self(this);
  SideMenuMethods::CreateMenuEntries(menuEntries, nameToIcon_, *menuParent, [self](SideMenuEntryType entry) {
    if (self) self->OnMenuEntryClick(entry);
  });
  // Each row's help topic is its label's text id ("new" in every language).
  for (SideMenuEntryType entry : menuEntries) {
    if (entry == SideMenuEntryType::Separator) continue;
    if (engine::Transform* row = menuParent->Find(EnumName(entry))) {
      row->gameObject().AddComponent<HelpModeTranslationPath>()->TranslationPath =
          entry == SideMenuEntryType::New ? "new" : SideMenuMethods::GetTextId(entry);
    }
  }
  saveLabel_ = SideMenuMethods::GetSaveLabel(menuEntries, *menuParent);
  ChangeSaveLabel();
}

// The entries and the tween are made on first need. The flag flips as soon as the animation
// starts, so a toggle halfway through an opening turns the same sequence round rather than waiting
// for its end.
void SideMenuController::ToggleMenu() {
  if (menuParent && menuParent->childCount() == 0) InstantiateSideMenu();
  if (!sidebarOpenTween_) CreateSidebarOpenTween();
  if (!isSidebarOpen_) {
    SetCoversSheetInput(true);
    sidebarOpenTween_->PlayForward();
    if (sheetActions) sheetActions->StopOngoingActions();
    ChangeSaveLabel();
  } else {
    sidebarOpenTween_->PlayBackwards();
  }
  isSidebarOpen_ = !isSidebarOpen_;
}

// The end points depend on the width, so each change of width needs a new sequence and the old one
// is killed. A sidebar 300 wide starts at x = -300, just off the left edge, and slides to 0.
// Sidebar and tint are put in the closed state here, even if the menu is open.
void SideMenuController::CreateSidebarOpenTween() {
  if (sidebarOpenTween_) sidebarOpenTween_->Kill();
  const float width = movingSidebar->rectSize().x;
  const engine::Vector2 start{-width, movingSidebar->anchoredPosition().y};
  movingSidebar->set_anchoredPosition(start);
  sidebarBackgroundTint->set_color(sidebarBackgroundTint->color().WithAlpha(0));
  auto sequence = engine::Tweens::NewSequence();
  auto slide = engine::ComponentTweens::AnchorPos(*movingSidebar, {0, start.y}, kOpenDuration);
  slide->SetEase(engine::Ease::OutQuad);
  slide->From(start);
  auto fade = engine::ComponentTweens::Fade(*sidebarBackgroundTint, kTintAlpha, kOpenDuration);
  fade->From(0.0f);
  sequence->Append(slide);
  sequence->Join(fade);
  // The sequence is replayed in both directions, so finishing must not destroy it.
  sequence->SetAutoKill(engine::AutoKill::Off);
  engine::Ref<SideMenuController> self(this);
  sequence->OnPlay([self] {
    if (self) self->OnTweenPlay();
  });
  sequence->OnRewind([self] {
    if (self) self->OnTweenRewind();
  });
  sequence->Pause();
  sidebarOpenTween_ = sequence;
}

void SideMenuController::OnTweenPlay() {
  if (sidebarContents) sidebarContents->SetActive(true);
  if (sidebarBackgroundTint) {
    sidebarBackgroundTint->gameObject().SetActive(true);
    sidebarBackgroundTint->set_raycastTarget(true);
  }
  if (sideMenuLogo) sideMenuLogo->SetActive(true);
}

void SideMenuController::OnTweenRewind() {
  if (sidebarContents) sidebarContents->SetActive(false);
  if (sidebarBackgroundTint) {
    sidebarBackgroundTint->gameObject().SetActive(false);
    sidebarBackgroundTint->set_raycastTarget(false);
  }
  if (sideMenuLogo) sideMenuLogo->SetActive(false);
  // activeSelf is the panel's own flag and stays true although its parent was just switched off.
  // Toggling here puts the entries back, so the next opening shows them and not the settings.
  if (settingsMenu_ && settingsMenu_->gameObject().activeSelf()) Menu_ToggleSettings();
  SetCoversSheetInput(false);
}

void SideMenuController::SetCoversSheetInput(bool covers) {
  // From opening until the panel has slid away the menu's context shadows the sheet's below it,
  // so the sheet's keys do not act on the hidden sheet (the settings screen lives in the menu).
  if (auto* context = GetComponent<InputContextComponent>()) context->Context->SetExclusive(covers);
}

// Marks unsaved changes with one trailing star: "Save" becomes "Save*", stays so on further calls,
// and goes back to "Save" once nothing is unsaved. Before the entries are built there is no label,
// and the call does nothing.
void SideMenuController::ChangeSaveLabel() {
  if (!saveLabel_) return;
  std::string text = saveLabel_->text();
  if (UndoSystem::HasUnsavedChanges()) {
    if (text.empty() || text.back() != '*') text += '*';
  } else {
    while (!text.empty() && text.back() == '*') text.pop_back();
  }
  saveLabel_->set_text(text);
}

void SideMenuController::OnDraggerPotentialDrag(engine::Vector2 pointerPosition) {
  startPosForSidebarDrag_ = pointerPosition;
  hasAnimatedSidebarAfterDown_ = false;
}

void SideMenuController::OnDraggerDrag(engine::Vector2 pointerPosition) {
  if (hasAnimatedSidebarAfterDown_) return;
  const float moved = pointerPosition.x - startPosForSidebarDrag_.x;
  // Opening needs a move to the right, closing one to the left, each strictly beyond the
  // threshold. With a distance of 50, a press at x = 10 opens the menu at 61 but not at 60.
  if ((!isSidebarOpen_ && moved > distanceToTriggerDrag) || (isSidebarOpen_ && moved < -distanceToTriggerDrag)) {
    ToggleMenu();
    hasAnimatedSidebarAfterDown_ = true;
  }
}

void SideMenuController::OnDraggerClick() {
  // A click is ignored while the sequence is playing, and also after it has finished if this press
  // already toggled the menu by dragging; otherwise releasing a drag could undo it.
  if (!sidebarOpenTween_ || (!sidebarOpenTween_->isPlaying() && !hasAnimatedSidebarAfterDown_)) ToggleMenu();
}

void SideMenuController::SetSizeFromAspectRatio() {
  if (!movingSidebar || !canvas) return;
  // The canvas covers the screen; its own rectangle is sized only by its first layout pass.
  const engine::Canvas* root = canvas->GetComponent<engine::Canvas>();
  // Screen pixels divided by the scale factor give canvas units: 1080 pixels at a factor of 2 are
  // 540 units. The sidebar gets its original width or kMaxWidthOfCanvas times those units,
  // whichever is smaller.
  const float canvasWidth = root != nullptr ? static_cast<float>(engine::Screen::width()) / root->scaleFactor() : canvas->rectSize().x;
  const float width = std::min(defaultSidebarWidth_, kMaxWidthOfCanvas * canvasWidth);
  movingSidebar->set_sizeDelta({width, movingSidebar->sizeDelta().y});
  CreateSidebarOpenTween();
  // The new sequence begins in the closed state, so an open menu is moved to its end at once.
  if (isSidebarOpen_) sidebarOpenTween_->Complete();
}

// Waits for the next frame and then for its end, so the scale factor is read after the canvas has
// had time to follow the new screen size.
engine::Routine SideMenuController::ResizeAtEndOfNextFrame() {
  co_yield nullptr;
  co_yield engine::WaitForEndOfFrame{};
  SetSizeFromAspectRatio();
}

void SideMenuController::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) {
  // A running animation is first brought to the end it was heading for. Rewinding a closing one
  // reaches OnTweenRewind, which frees the sheet's input; the later rebuild kills the sequence,
  // and a killed one would not get there.
  if (sidebarOpenTween_ && sidebarOpenTween_->isPlaying()) {
    if (sidebarOpenTween_->isBackwards()) sidebarOpenTween_->Rewind();
    else sidebarOpenTween_->Complete();
  }
  if (setSizeFromAspectRatioRoutine_.valid()) StopRoutine(setSizeFromAspectRatioRoutine_);
  setSizeFromAspectRatioRoutine_ = StartRoutine(ResizeAtEndOfNextFrame());
}

void SideMenuController::OnLanguageChanged() {
  if (menuParent && menuParent->childCount() > 0) SideMenuMethods::LocalizeEntries(menuEntries, *menuParent);
  if (versionText) versionText->set_text(Language::Get("app-name") + " " + Version::AsString());
  // The translated labels come without the star, so it is added again if needed.
  ChangeSaveLabel();
}

void SideMenuController::OnMenuEntryClick(SideMenuEntryType entry) {
  engine::Ref<SideMenuController> self(this);
  switch (entry) {
    case SideMenuEntryType::New:
      // The action may run long after the click, once a dialog is answered, hence the checks on
      // self and on whether the menu is still open: ToggleMenu would open a closed one.
      AskForSaveThenExecute([self] {
        if (!self) return;
        engine::Ref<Melodeck> editor = self->melodeck;
        NewScoreDialog::Create(
            ScoreConfigData(),
            [editor](const ScoreConfigData& data) {
              if (editor) editor->CreateEmptyScore(data);
            },
            {});
        if (self->isSidebarOpen_) self->ToggleMenu();
      });
      return;
    case SideMenuEntryType::NewTestScore:
      AskForSaveThenExecute([self] {
        if (!self) return;
        if (self->melodeck) self->melodeck->ImportTestScore();
        if (self->isSidebarOpen_) self->ToggleMenu();
      });
      return;
    case SideMenuEntryType::Settings: Menu_ToggleSettings(); return;
    case SideMenuEntryType::Save: (void)SaveScore(true, false); return;
    case SideMenuEntryType::SaveCopy: SaveCopy(); return;
    case SideMenuEntryType::Import:
      AskForSaveThenExecute([self] {
        ScoreImporter::ImportScore([self](const ScorePtr& score, const FileSystemPathWrapper& path) {
          if (!self || !score) return;
          if (self->isSidebarOpen_) self->ToggleMenu();
          if (self->melodeck) self->melodeck->CreateScoreAfterImport(score, path);
        });
      });
      return;
    case SideMenuEntryType::Export: Menu_ExportScore(); return;
    case SideMenuEntryType::Help: HelpDialog::Create({}, {}); return;
    case SideMenuEntryType::BackToProjects: BackToProjects(); return;
    case SideMenuEntryType::ExitApplication: ExitApplication(); return;
    default: break;
  }
  throw std::invalid_argument("Wrong SideMenuEntryType with value " + EnumName(entry));
}

void SideMenuController::Menu_ExportScore() {
  if (!scoreObject || !screenshotsExport) return;
  engine::Ref<SideMenuController> self(this);
  ScoreExporter::ShowExportDialog(*scoreObject, *skinSwitch_, *screenshotsExport, [self](const FileSystemPathWrapper& path, bool success) {
    if (self) self->ExportCleanup(path, success);
  });
}

void SideMenuController::ExportCleanup(const FileSystemPathWrapper& path, bool) {
  try {
    MediaScanner::ScanFile(path.GetPath());
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(e.what());
  }
}

// With nothing unsaved the action runs before this returns; otherwise it waits for the dialog's
// answer. No runs it without saving, yes only after SaveScore succeeds, and a yes after the
// controller is gone counts as a failed save.
void SideMenuController::AskForSaveThenExecute(const std::function<void()>& action) {
  if (!UndoSystem::HasUnsavedChanges()) {
    action();
    return;
  }
  engine::Ref<SideMenuController> self(this);
  ChoiceDialog::Create(Language::Get("question-save-changes"), Language::Get("save-changes-yes"), Language::Get("save-changes-no"),
                       [self, action](bool save) {
                         // A failed save has been reported; the score stays for another try.
                         if (save && (!self || !self->SaveScore(false, false))) return;
                         action();
                       });
}

// Unlike the overload above, this one asks even when nothing is unsaved, and it returns the dialog
// so the caller can hook into its closing.
Dialog* SideMenuController::AskForSaveThenExecute(const std::string& text, const std::function<void()>& action) {
  if (!UndoSystem::HasUnsavedChanges()) {
    return ConfirmationDialog::Create(text + "\n\n" + Language::Get("question-continue"), Dialog::Action([action] { action(); }));
  }
  engine::Ref<SideMenuController> self(this);
  return ChoiceDialog::Create(text + "\n\n" + Language::Get("question-save-changes"), Language::Get("save-changes-yes"),
                              Language::Get("save-changes-no"), [self, action](bool save) {
                                if (save && (!self || !self->SaveScore(false, false))) return;
                                action();
                              });
}

bool SideMenuController::SaveScore(bool doToggleMenu, bool saveCopy) {
  if (!melodeck || !melodeck->SaveScore(saveCopy)) return false;
  // The index has to be set before the label is refreshed, as ChangeSaveLabel asks
  // HasUnsavedChanges. A failed save returns earlier, with the star and the menu left alone.
  UndoSystem::SetLastSaveIndex(0);
  ChangeSaveLabel();
  if (doToggleMenu) ToggleMenu();
  return true;
}

void SideMenuController::SaveCopy() {
  if (!scoreObject) return;
  std::string title, author, hexColor;
  scoreObject->GetScoreInfo(title, author, hexColor);
  engine::Ref<SideMenuController> self(this);
  // The callback is built before Create returns the dialog it has to read, so it gets a shared box
  // that the assignment fills before the user can confirm.
  auto dialog = std::make_shared<engine::Ref<ScoreInfoDialog>>();
  *dialog = ScoreInfoDialog::Create(
      title, author, hexColor.empty() ? std::nullopt : std::optional<std::string>(hexColor),
      Dialog::Action([self, dialog, title, author, hexColor] {
        if (!self || !*dialog || !self->scoreObject) return;
        const ScoreInfoDialog& info = **dialog;
        std::string newTitle = info.ScoreTitleNewText();
        if (IsBlank(newTitle)) newTitle = title;
        const std::string newAuthor = info.ScoreAuthorNewText();
        const std::string newColor = info.HexColor().value_or("");
        // Comes before SaveScore, which sets the index to 0 when it succeeds; if saving fails, the
        // changed score info leaves the index at nullopt.
        if (newTitle != title || newAuthor != author || newColor != hexColor) UndoSystem::SetLastSaveIndex(std::nullopt);
        self->scoreObject->UpdateScoreInfo(newTitle, newAuthor, newColor);
        (void)self->SaveScore(true, true);
      }),
      {});
}

void SideMenuController::BackToProjects() {
  AskForSaveThenExecute(Language::Get("msg-quitting-to-projects"),
                        [] { SceneLoader::LoadScene(SceneId::ProjectManager, false, SceneLoader::DefaultFadeOut, SceneLoader::DefaultFadeIn); });
}

void SideMenuController::OnMobileBackButtonPressed(const MobileBackButtonPressedEvent&) {
  // The sheet reads Escape itself: the press that closed the menu asks nothing more.
  if (escapeConsumedFrame_ == engine::EngineService::frameCount() || !gameObject().activeInHierarchy()) return;
  BackToProjects();
}

void SideMenuController::ExitApplication() {
  if (exitQuestionDialog_) return;
  // Shared because both dialog callbacks outlive this function: one sets the flag, the other reads
  // it when the closing animation ends.
  auto confirmed = std::make_shared<bool>(false);
  Dialog* dialog = AskForSaveThenExecute(fmt::format(fmt::runtime(Language::Get("msg-quitting")), Language::Get("app-name")),
                                         [confirmed] { *confirmed = true; });
  exitQuestionDialog_ = dialog;
  if (dialog == nullptr) return;
  engine::Ref<SideMenuController> self(this);
  // Quits once the closing animation ends, and only when the answer went through (a failed save
  // keeps the app running).
  dialog->OnEndAnimationAfterConfirm.Add(Dialog::Action([self, confirmed] {
    if (!*confirmed || !self) return;
    // Must come before the quit call: after an answer of no the changes are still unsaved, and
    // OnWantsToQuit would otherwise refuse and ask again.
    self->isExitingApplicationNormally_ = true;
    engine::EngineUtils::ExitApplication();
  }));
}

// Refusing keeps the app running while the question is open; the real quit comes later from
// ExitApplication's callback. Further quit requests meanwhile are refused too, without a second
// dialog.
bool SideMenuController::OnWantsToQuit() {
  if (isExitingApplicationNormally_ || !UndoSystem::HasUnsavedChanges()) return true;
  ExitApplication();
  return false;
}

// The first call creates the panel, visible at once, and later calls only switch the same panel on
// and off. Panel and entries swap places: with the panel shown, wasVisible is true, the panel goes
// off and the entries come on. The panel's back button arrives here too.
void SideMenuController::Menu_ToggleSettings() {
  if (!settingsMenu_) {
    if (!sidebarContents) return;
    engine::GameObject* panel = engine::Templates::Instantiate(SettingsMenuController::TemplatePath, &sidebarContents->transform());
    settingsMenu_ = panel->GetComponent<SettingsMenuController>();
    settingsParent_ = panel;
    engine::Ref<SideMenuController> self(this);
    settingsMenu_->OnCloseSettings.Add(Callback<void()>::Owned(
        [self] {
          if (self) self->Menu_ToggleSettings();
        },
        this));
    if (menuParent) menuParent->gameObject().SetActive(false);
    return;
  }
  const bool wasVisible = settingsMenu_->gameObject().activeSelf();
  settingsMenu_->gameObject().SetActive(!wasVisible);
  if (menuParent) menuParent->gameObject().SetActive(wasVisible);
}

}  // namespace melodeck
