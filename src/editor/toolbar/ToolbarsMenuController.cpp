/*
 * Fills the editor's toolbar once and then keeps its controls in step with the sheet, the player
 * and the undo history. Setup runs from Start or from the first NewSheetCreatedEvent, whichever
 * comes first; later sheets only reload the switches. The figure library's edge hints work in two
 * stages: the faders' alpha is set from the scroll offset, then the arrows read that alpha, so the
 * faders have to be updated first. Widths are measured in a routine that waits for layout. Holding
 * undo or redo starts a repeating action that ends on release.
 */
#include "editor/toolbar/ToolbarsMenuController.h"

#include "editing/UndoSystem.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editor/SheetActions.h"
#include "editor/toolbar/ScrollRectWithCustomMouseButton.h"
#include "editor/toolbar/ToolbarSizeChangedEvent.h"
#include "engine/core/YieldInstruction.h"
#include "engine/ui/EventTrigger.h"
#include "framework/EventListenersPack.h"
#include "framework/Events.h"
#include "framework/NewSheetCreatedEvent.h"
#include "framework/settings/ActiveNoteColorsChangeEvent.h"
#include "framework/settings/RepeatingAction.h"
#include "framework/settings/UserSettings.h"
#include "framework/settings/ZoomBarChangeEvent.h"
#include "functional/EventTriggerExtensions.h"
#include "functional/GraphicExtensions.h"
#include "player/SheetPlayer.h"
#include "score/NoteSequenceType.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = SheetActionsUtils::State;
using ScreenHandler = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>;

namespace {

// Mirrored controls change only when they differ, and never raise their callbacks.
void Mirror(AwesomeToggle* toggle, bool isOn) {
  if (toggle != nullptr && toggle->isOn() != isOn) toggle->SetIsOnWithoutCallback(isOn);
}

// Chosen by pointer type: an AwesomeToggle pointer takes the on/off overload above, while a Button
// pointer converts to Selectable and lands here.
void Mirror(engine::Selectable* control, bool interactable) {
  if (control != nullptr && control->interactable() != interactable) control->set_interactable(interactable);
}

// Walks the enum by number with both ends included, so the enumerators from Whole1 to
// SixteenthRest1 must stay contiguous; a value inserted between them joins the menu by itself.
std::vector<NoteSequenceType> AllNoteSequenceTypes() {
  std::vector<NoteSequenceType> types;
  for (int i = static_cast<int>(NoteSequenceType::Whole1); i <= static_cast<int>(NoteSequenceType::SixteenthRest1); ++i) {
    types.push_back(static_cast<NoteSequenceType>(i));
  }
  return types;
}

std::vector<DecoratorType> AllDecoratorTypes() {
  std::vector<DecoratorType> types;
  for (int i = static_cast<int>(DecoratorType::Sharp); i <= static_cast<int>(DecoratorType::Slur); ++i) {
    types.push_back(static_cast<DecoratorType>(i));
  }
  return types;
}

}  // namespace

// Covers destruction without a prior OnDestroy. ScreenSizeChanged is not owned by this object, so
// a handler left in it would be called on freed memory.
ToolbarsMenuController::~ToolbarsMenuController() {
  if (listeningToScreen_) ScreenManager::ScreenSizeChanged.Remove(ScreenHandler::Bind(this, &ToolbarsMenuController::OnScreenSizeChanged));
}

void ToolbarsMenuController::Awake() {
  Events::AddListenersPack(*this)
      .AddListener<ActiveNoteColorsChangeEvent>(this, &ToolbarsMenuController::OnActiveNoteColorsChange)
      .AddListener<ZoomBarChangeEvent>(this, &ToolbarsMenuController::OnZoomBarChange)
      .AddListener<NewSheetCreatedEvent>(this, &ToolbarsMenuController::OnNewSheetCreated);
  ScreenManager::ScreenSizeChanged.Add(ScreenHandler::Bind(this, &ToolbarsMenuController::OnScreenSizeChanged));
  listeningToScreen_ = true;
}

void ToolbarsMenuController::OnDestroy() {
  if (listeningToScreen_) ScreenManager::ScreenSizeChanged.Remove(ScreenHandler::Bind(this, &ToolbarsMenuController::OnScreenSizeChanged));
  // Cleared so that the destructor does not remove the handler a second time.
  listeningToScreen_ = false;
}

void ToolbarsMenuController::Start() {
  if (!isInitialized) Setup();
}

void ToolbarsMenuController::OnNewSheetCreated(const NewSheetCreatedEvent&) {
  // A second Setup would create the menu figures again and add every listener twice, so later
  // sheets only refresh the switches.
  if (!isInitialized) {
    Setup();
  } else {
    LoadUIFromScoreSettings();
  }
}

void ToolbarsMenuController::OnActiveNoteColorsChange(const ActiveNoteColorsChangeEvent&) {
  if (scoreObject) scoreObject->ReSkinSheet();
}

void ToolbarsMenuController::OnZoomBarChange(const ZoomBarChangeEvent& e) {
  if (zoomBar) zoomBar->SetActive(e.isZoomBarActive);
}

void ToolbarsMenuController::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) {
  // Before Setup there is nothing to measure, and Setup makes the same call itself.
  if (isInitialized) TriggerToolbarSizeChangedActions();
}

void ToolbarsMenuController::Setup() {
  // Set before the work, so a new-sheet event arriving during it takes the reload path instead of
  // starting a second setup.
  isInitialized = true;
  // Gives OnRhythmicSheetValueChanged a colour choice to restore when the rhythmic sheet is
  // switched off before it was ever switched on here.
  if (ScoreSettings::Active) useNoteColors_BeforeEnablingRhythmicSheet = ScoreSettings::Active->UseNoteColors();
  // Invisible and deaf to the pointer while half filled; the last block of this method undoes
  // both.
  if (canvas) {
    canvas->alpha = 0;
    canvas->blocksRaycasts = false;
  }
  if (figuresContent && scoreObject) {
    FiguresInstantiator::CreateNotesInMenu(AllNoteSequenceTypes(), *figuresContent, scoreObject->SheetConfig,
                                           scoreObject->DynamicValuesConfig);
    FiguresInstantiator::CreateDecoratorsInMenu(AllDecoratorTypes(), *figuresContent, scoreObject->DynamicValuesConfig);
  }
  // Hidden until ShowSliderWhenContentIsWider has compared the laid-out widths.
  if (figuresLibrarySlider) figuresLibrarySlider->SetActive(false);

  TriggerToolbarSizeChangedActions();
  UpdatePlayingSpeedText();
  if (undoButton) SetTriggersForButton(*undoButton, true);
  if (redoButton) SetTriggersForButton(*redoButton, false);
  // Has to precede LoadUIFromScoreSettings, which walks the button lists filled here; the other
  // way round it would find them empty.
  CreateContextMenuCallbacks();
  LoadUIFromScoreSettings();

  if (figuresLibraryScrollRect) {
    // The arrows read the faders, so they follow each change after them.
    figuresLibraryScrollRect->onValueChanged.AddListener([this](engine::Vector2 position) {
      SetActiveLeftRightIndicatorsInFiguresLibrary();
      OnFiguresLibraryScrollChange(position);
    });
  }
  SetActiveLeftRightIndicatorsInFiguresLibrary();
  if (canvas) {
    canvas->alpha = 1;
    canvas->blocksRaycasts = true;
  }
}

void ToolbarsMenuController::LoadUIFromScoreSettings() {
  // Without active settings the switches keep whatever they show.
  if (!ScoreSettings::Active) return;
  const ScoreSettings& settings = *ScoreSettings::Active;
  // The switches are set without callbacks because their handlers would apply the value to the
  // sheet again and save the settings file.
  if (facesButton) facesButton->SetIsOnWithoutCallback(settings.UseNoteFaces());
  if (animatedFacesButton) animatedFacesButton->SetIsOnWithoutCallback(settings.UseNoteAnimations());
  if (coloredNotesButton) coloredNotesButton->SetIsOnWithoutCallback(settings.UseNoteColors());
  if (rhythmicSheetButton) rhythmicSheetButton->SetIsOnWithoutCallback(settings.UseRhythmicSheet());
  if (panoramicButton) panoramicButton->SetIsOnWithoutCallback(settings.UsePanoramicMode());
  ShowOrHideButtonsBasedOnRhythmicSheet(settings.UseRhythmicSheet());
  if (figuresContent) {
    FiguresInstantiator::SetEnabledMenuDecorators(*figuresContent, decoratorsToDisableInRhythmicSheetMode, !settings.UseRhythmicSheet());
  }
  // The zoom bar follows the user's settings, not the score's.
  if (zoomBar && UserSettings::Active) zoomBar->SetActive(UserSettings::Active->IsZoomBarActive());
}

void ToolbarsMenuController::Update() {
  if (isInitialized) MirrorControls();
}

void ToolbarsMenuController::MirrorControls() {
  if (sheetActions) {
    // One mode lights at most one of the three toggles, and the range variants share a toggle with
    // their plain mode: SelectMoreRange turns on selectMoreAddModeToggle and turns the other two
    // off.
    const State mode = sheetActions->GetCurrentSelectionMode();
    Mirror(deleteModeToggle.get(), mode == State::Delete);
    Mirror(selectMoreAddModeToggle.get(), mode == State::SelectMore || mode == State::SelectMoreRange);
    Mirror(selectModeToggle.get(), mode == State::Select || mode == State::SelectRange);
  }
  if (sheetPlayer) {
    Mirror(playToggle.get(), sheetPlayer->IsPlaying());
    Mirror(loopToggle.get(), sheetPlayer->IsLooping);
  }
  // These two writes also end a held undo or redo: the repeating action checks that its button is
  // interactable, which stops being true once the history runs out.
  Mirror(undoButton.get(), UndoSystem::CanUndo());
  Mirror(redoButton.get(), UndoSystem::CanRedo());
  const ContextMenuActions* actions = sheetActions ? sheetActions->contextMenuActions.get() : nullptr;
  // With no actions to ask, the command buttons keep their last state.
  if (actions == nullptr) return;
  for (const auto* list : {&mainContextMenuButtons, &secondaryContextMenuButtons}) {
    for (const auto& button : *list) {
      if (button && button->Button) Mirror(button->Button.get(), actions->IsOptionCurrentlyValid(button->OptionType, false));
    }
  }
}

// ---- the figure library ----

void ToolbarsMenuController::OnFiguresLibraryClick(bool enableContextMenu) {
  // Set first because TriggerToolbarSizeChangedActions, at the end, branches on it.
  isContextMenuEnabled = enableContextMenu;
  // A panel of the hidden command strip does not stay open behind it.
  if (!enableContextMenu) HideAnyOpenSubOptions();
  if (contextMenuLibrary) contextMenuLibrary->gameObject().SetActive(enableContextMenu);
  if (secondaryOptionsParent) secondaryOptionsParent->gameObject().SetActive(enableContextMenu);
  if (figuresLibrary) figuresLibrary->SetActive(!enableContextMenu);
  // Only a first guess when the library returns: the routine started below hides the slider again
  // if the figures fit.
  if (figuresLibrarySlider) figuresLibrarySlider->SetActive(!enableContextMenu);
  TriggerToolbarSizeChangedActions();
}

void ToolbarsMenuController::OpenContextMenu() {
  // Goes through the toggle instead of calling OnFiguresLibraryClick, so the toggle's own state
  // agrees with what is shown. Does nothing if the strip is already there.
  if (isContextMenuEnabled || !figuresOrContextMenuToggle) return;
  figuresOrContextMenuToggle->set_interactable(true);
  figuresOrContextMenuToggle->set_isOn(true);
}

void ToolbarsMenuController::SelectMenuNoteByIndex(int index) {
  // Valid indexes run from 0 to childCount - 1; others are ignored, as is a child without a
  // DraggableMenuFigure.
  if (!figuresContent || !selections || index < 0 || index >= figuresContent->childCount()) return;
  if (auto* figure = figuresContent->GetChild(index).gameObject().GetComponent<DraggableMenuFigure>()) selections->SelectMenuNote(*figure);
}

void ToolbarsMenuController::TriggerToolbarSizeChangedActions() {
  ChangeFiguresLibraryIndicatorsState();
  if (!isContextMenuEnabled) {
    // A routine still waiting is replaced, so repeated size changes end in one measurement.
    if (sliderRoutine_.valid()) StopRoutine(sliderRoutine_);
    sliderRoutine_ = StartRoutine(ShowSliderWhenContentIsWider());
  } else {
    Events::Raise(ToolbarSizeChangedEvent{});
  }
}

engine::Routine ToolbarsMenuController::ShowSliderWhenContentIsWider() {
  // The widths are read only after a frame and the end of the next wait, once layout has had its
  // turn; read at once they could be those from before the change.
  co_yield nullptr;
  co_yield engine::WaitForEndOfFrame{};
  // Past the last wait, the handle is dropped so that a later size change does not try to stop a
  // routine that has finished.
  sliderRoutine_ = {};
  if (!figuresContent || !figuresLibrarySlider) co_return;
  const engine::RectTransform* parent = figuresContent->parentRect();
  if (parent == nullptr) co_return;
  // The scaled width counts: with a parent 800 wide, a row of 1000 at scale 0.9 measures 900 and
  // shows the slider, while at scale 0.8 it measures 800 and hides it.
  figuresLibrarySlider->SetActive(parent->rectSize().x < ContentWidth());
  // The edge hints follow the laid-out row too, not only its scrolling.
  SetActiveLeftRightIndicatorsInFiguresLibrary();
  ChangeFiguresLibraryIndicatorsState();
}

// Compares the content's offset with both ends, allowing one unit of slack. With a viewport of 800
// and content of 1000, the right limit is -199: at x = 0 only the right fader shows, at -100 both
// do, at -200 only the left. With content of 600 the limit is 201, so at x = 0 neither shows.
void ToolbarsMenuController::SetActiveLeftRightIndicatorsInFiguresLibrary() {
  if (!figuresContent || !figuresViewport) return;
  const float x = figuresContent->anchoredPosition().x;
  const float viewportWidth = figuresViewport->rectSize().x;
  const float contentWidth = ContentWidth();
  if (engine::Graphic* right = figuresLibraryRightFader.get()) {
    // Alpha is written only on a change of state; a partly transparent fader that should show is
    // left as it is.
    const float alpha = right->color().a;
    if (x < viewportWidth - contentWidth + 1) {
      if (alpha > 0) GraphicExtensions::SetAlpha(*right, 0);
    } else if (alpha == 0) {
      GraphicExtensions::SetAlpha(*right, 1);
    }
  }
  if (engine::Graphic* left = figuresLibraryLeftFader.get()) {
    const float alpha = left->color().a;
    if (x > -1) {
      if (alpha > 0) GraphicExtensions::SetAlpha(*left, 0);
    } else if (alpha == 0) {
      GraphicExtensions::SetAlpha(*left, 1);
    }
  }
}

float ToolbarsMenuController::ContentWidth() const {
  return figuresContent ? figuresContent->rectSize().x * figuresContent->localScale().x : 0;
}

// The position passed in is ignored; the scroll rect is asked for its normalized one.
void ToolbarsMenuController::OnFiguresLibraryScrollChange(engine::Vector2) { ChangeFiguresLibraryIndicatorsState(); }

void ToolbarsMenuController::ChangeFiguresLibraryIndicatorsState() {
  if (!figuresLibraryScrollRect) return;
  const float position = figuresLibraryScrollRect->horizontalNormalizedPosition();
  if (figuresLibraryLeftIndicator) {
    // A fader at alpha 0 also hides its arrow, so both arrows vanish when the figures fit,
    // whatever the normalized position says. A missing fader does not count as faded.
    const bool faded = figuresLibraryLeftFader && figuresLibraryLeftFader->color().a == 0;
    figuresLibraryLeftIndicator->SetActive(position > 0.001f && !faded);
  }
  if (figuresLibraryRightIndicator) {
    const bool faded = figuresLibraryRightFader && figuresLibraryRightFader->color().a == 0;
    figuresLibraryRightIndicator->SetActive(position < 0.999f && !faded);
  }
}

// ---- undo and redo ----

void ToolbarsMenuController::SetTriggersForButton(engine::Button& button, bool isUndo) {
  auto* trigger = button.gameObject().GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = button.gameObject().AddComponent<engine::EventTrigger>();
  // The listeners outlive this call, so they hold a Ref and test it instead of keeping the plain
  // reference.
  engine::Ref<engine::Button> target(&button);
  EventTriggerExtensions::AddListenerForLeftButton(*trigger, engine::EventTriggerType::PointerDown, [this, target, isUndo](engine::PointerEventData&) {
    if (!sheetActions) return;
    // A press on a disabled button ends any repeat still running.
    if (!target || !target->interactable()) {
      sheetActions->StopRepeatingAction();
      return;
    }
    engine::Ref<SheetActions> actions = sheetActions;
    // The first step is taken on the press itself and the rest follow at the default intervals.
    // The last lambda lets the action see when the button has gone or been disabled.
    sheetActions->SetRepeatingAction(std::make_unique<RepeatingAction>(
        *sheetActions,
        [actions, isUndo] {
          if (!actions) return;
          if (isUndo) {
            actions->Undo();
          } else {
            actions->Redo();
          }
        },
        nullptr, [target] { return target && target->interactable(); }, FirstAction::Immediate,
        RepeatingAction::DefaultFirstInterval, RepeatingAction::DefaultInterval));
  });
  EventTriggerExtensions::AddListenerForLeftButton(*trigger, engine::EventTriggerType::PointerUp, [this](engine::PointerEventData&) {
    if (sheetActions) sheetActions->StopRepeatingAction();
  });
}

}  // namespace melodeck
