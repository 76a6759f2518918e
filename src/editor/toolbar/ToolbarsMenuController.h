/*
 * Declares the toolbar component, whose state links three groups of methods. Awake subscribes to
 * events, Setup fills the toolbar once, and Update then mirrors outside state into the controls.
 * Pointer handlers share the open command panel, the height where a press began and two flags
 * about that press, so they depend on the order down, drag, up and click. The display switches
 * share the remembered colour choice. Playback and display panels are driven by their own toggles
 * and stay out of the open-panel record.
 */
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "editing/contextmenu/ContextMenuOptionType.h"
#include "editor/toolbar/ExpandableMenuButton.h"
#include "editor/toolbar/ToolbarContextMenuButton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/screen/ScreenManager.h"
#include "framework/ui/AwesomeToggle.h"
#include "sheet/DecoratorType.h"

namespace engine {
class PointerEventData;
}

namespace melodeck {

class FigureLibraryActions;
class ScoreObject;
class ScrollRectWithCustomMouseButton;
class SelectionsController;
class SheetActions;
class SheetPlayer;
class Staff;
struct ActiveNoteColorsChangeEvent;
struct NewSheetCreatedEvent;
struct ZoomBarChangeEvent;

// The editor's toolbar: the figure library or, in its place, the command strip; the mode toggles;
// undo and redo, repeating while held; play, stop and the playback panel; the display panel; the
// staves button. Each frame it mirrors the mode, the player, the history and the commands'
// validity into its controls without raising their callbacks.
class ToolbarsMenuController : public engine::Component {
 public:
  enum class LibraryType : int { Figures = 1, Visualization = 2, Playing = 4, ContextMenu = 8 };

  // Vertical travel of the pointer, in the units of its event position. From a press at y = 300, a
  // panel opens above 320, and dragging its close button below 280 closes it.
  static constexpr float distanceToTriggerDrag = 20;
  // In quarter notes. Absorbs float rounding, so a loop ending on a barline is not pushed into the
  // next measure.
  static constexpr float kLoopTolerance = 0.0001f;

  // Scene references.
  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<SheetActions> sheetActions;
  engine::Ref<FigureLibraryActions> figureLibraryActions;
  // Has to be set, like scoreObject: OnPlayValueChanged and the panoramic and rhythmic switches
  // use both without a null test.
  engine::Ref<SelectionsController> selections;
  engine::Ref<SheetPlayer> sheetPlayer;
  engine::Ref<engine::Button> undoButton;
  engine::Ref<engine::Button> redoButton;
  engine::Ref<AwesomeToggle> selectMoreAddModeToggle;
  engine::Ref<AwesomeToggle> selectModeToggle;
  engine::Ref<AwesomeToggle> deleteModeToggle;
  // Shows the player's state rather than deciding it: OnPlayValueChanged ignores the toggle's
  // value and asks the player.
  engine::Ref<AwesomeToggle> playToggle;
  engine::Ref<AwesomeToggle> loopToggle;
  // On means the command strip is shown, off the figure library.
  engine::Ref<AwesomeToggle> figuresOrContextMenuToggle;
  // Turning on this toggle's panel turns playingLibraryToggle off, and the reverse.
  engine::Ref<AwesomeToggle> visualizationLibraryToggle;
  engine::Ref<AwesomeToggle> playingLibraryToggle;
  engine::Ref<AwesomeToggle> facesButton;
  engine::Ref<AwesomeToggle> animatedFacesButton;
  engine::Ref<AwesomeToggle> coloredNotesButton;
  engine::Ref<AwesomeToggle> rhythmicSheetButton;
  engine::Ref<AwesomeToggle> panoramicButton;
  // Parent of the menu figures; its child order is what SelectMenuNoteByIndex counts.
  engine::Ref<engine::RectTransform> figuresContent;
  engine::Ref<engine::RectTransform> figuresViewport;
  engine::Ref<ScrollRectWithCustomMouseButton> figuresLibraryScrollRect;
  engine::Ref<engine::GameObject> figuresLibrary;
  engine::Ref<engine::GameObject> figuresLibrarySlider;
  // Alpha 0 is also a signal: ChangeFiguresLibraryIndicatorsState hides the arrow on that side.
  engine::Ref<engine::Graphic> figuresLibraryLeftFader;
  engine::Ref<engine::Graphic> figuresLibraryRightFader;
  engine::Ref<engine::GameObject> figuresLibraryLeftIndicator;
  engine::Ref<engine::GameObject> figuresLibraryRightIndicator;
  // Buttons below this parent close an open command panel when pressed; those below
  // secondaryOptionsParent leave it open.
  engine::Ref<engine::Transform> contextMenuLibrary;
  engine::Ref<engine::Transform> secondaryOptionsParent;
  engine::Ref<ExpandableMenuButton> visualizationLibraryButton;
  engine::Ref<ExpandableMenuButton> playingLibraryButton;
  engine::Ref<engine::GameObject> libraryBackground;
  engine::Ref<engine::Text> playingSpeedText;
  // The whole toolbar, hidden while it is filled.
  engine::Ref<engine::CanvasGroup> canvas;
  engine::Ref<engine::GameObject> zoomBar;
  // Pictures for a close button: this one while its panel is closed, the next while it is open. A
  // null sprite leaves the picture unchanged.
  std::shared_ptr<engine::Sprite> subOptionsOpenMenuSprite;
  std::shared_ptr<engine::Sprite> subOptionsCloseMenuSprite;

  ToolbarsMenuController() = default;
  ~ToolbarsMenuController() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Bound to the controls; also the playback keys.
  void OnPlayValueChanged(bool isOn);
  void OnStopClick();
  void OnLoopClick(bool state);
  void OnMetronomeClick(bool state);
  void OnCountdownClick(bool state);
  void OnPlayingSpeedNextClick();
  void OnPlayingSpeedPreviousClick();
  void OnPlayingLibraryClick(bool isOn);
  void OnVisualizationLibraryClick(bool isOn);
  // Sets the panel and its toggle together, for callers other than the toggle itself.
  void ChangeStateOfPlayingLibrary(bool state);
  void OnFiguresLibraryClick(bool enableContextMenu);
  void OnColoredNotesValueChanged(bool isOn);
  void OnFacesValueChanged(bool isOn);
  void OnAnimatedFacesValueChanged(bool isOn);
  void OnPanoramicValueChanged(bool isOn);
  void OnRhythmicSheetValueChanged(bool isOn);
  void OnStavesButtonClick();
  void OnFiguresLibraryScrollChange(engine::Vector2 position);
  // The figure keys: selects the figure at that child index of the library.
  void SelectMenuNoteByIndex(int index);
  // Shows the command strip in place of the figure library.
  void OpenContextMenu();

  [[nodiscard]] bool IsInitialized() const { return isInitialized; }
  [[nodiscard]] bool IsContextMenuEnabled() const { return isContextMenuEnabled; }
  // Null when no command panel is open, also while the playback or display panel is showing.
  [[nodiscard]] BaseExpandableOptionsButton* ExpandedContextMenuItem() const { return expandedContextMenuItem.get(); }
  // Empty until Setup has run; buttons rejected by CreateContextMenuCallbacks are not in it.
  [[nodiscard]] const std::vector<engine::Ref<ToolbarContextMenuButton>>& MainContextMenuButtons() const {
    return mainContextMenuButtons;
  }
  [[nodiscard]] const std::vector<engine::Ref<ToolbarContextMenuButton>>& SecondaryContextMenuButtons() const {
    return secondaryContextMenuButtons;
  }
  // Asks the panel's button, not its toggle, so it tells what is on screen.
  [[nodiscard]] bool IsPlayingLibraryOpen() const;
  [[nodiscard]] bool IsVisualizationLibraryOpen() const;

  // Where a loop over a selection ends: the selection's last area starts at `startTime` of
  // measure `measureIndex` of `staff` and lasts `duration` quarter notes. Never past the staff's
  // last measure.
  [[nodiscard]] static std::pair<int, float> CalculateLoopEnd(const Staff& staff, int measureIndex, float startTime,
                                                              float duration);
  // Whether a command button is left inactive while the rhythmic sheet is shown.
  [[nodiscard]] static bool ShouldDisableInRhythmicSheet(ContextMenuOptionType option);

  // The command panels.
  void OpenSubOptions(BaseExpandableOptionsButton& button);
  // Does nothing when no command panel is open, so callers need not check.
  void HideAnyOpenSubOptions();
  void CallContextMenuOption(ToolbarContextMenuButton& button);

 private:
  void Setup();
  void LoadUIFromScoreSettings();
  void TriggerToolbarSizeChangedActions();
  engine::Routine ShowSliderWhenContentIsWider();
  void SetActiveLeftRightIndicatorsInFiguresLibrary();
  void ChangeFiguresLibraryIndicatorsState();
  // The figures' width as the viewport shows them.
  [[nodiscard]] float ContentWidth() const;
  void SetTriggersForButton(engine::Button& button, bool isUndo);
  void CreateContextMenuCallbacks();
  // `isSecondary` only affects presses: a secondary button does not close the panel that is open.
  void AddButtonCallbacks(BaseExpandableOptionsButton& button, bool isSecondary);
  void ToggleMeasureProperties(ToolbarContextMenuButton& button);
  void ShowOrHideButtonsBasedOnRhythmicSheet(bool isOn);
  void SaveScoreSettings();
  void UpdatePlayingSpeedText();
  void MirrorControls();

  // For one press, down stores the height, a drag opens or closes the panel at most once, and up
  // toggles it only if no drag did.
  void OnSubOptionsCloseButtonDown(BaseExpandableOptionsButton& button, const engine::PointerEventData& eventData);
  void OnSubOptionsCloseButtonUp(BaseExpandableOptionsButton& button);
  void OnSubOptionsCloseButtonDrag(BaseExpandableOptionsButton& button, const engine::PointerEventData& eventData);
  void OnButtonClick(BaseExpandableOptionsButton& button);
  void OnButtonDown(BaseExpandableOptionsButton& button, bool isSecondary, const engine::PointerEventData& eventData);
  void OnButtonDrag(BaseExpandableOptionsButton& button, const engine::PointerEventData& eventData);

  void OnActiveNoteColorsChange(const ActiveNoteColorsChangeEvent&);
  void OnZoomBarChange(const ZoomBarChangeEvent& e);
  void OnNewSheetCreated(const NewSheetCreatedEvent&);
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&);

  bool isInitialized = false;
  // Selects what a size change does: measure the figure library, or raise ToolbarSizeChangedEvent
  // for the strip.
  bool isContextMenuEnabled = false;
  std::vector<engine::Ref<ToolbarContextMenuButton>> mainContextMenuButtons;
  std::vector<engine::Ref<ToolbarContextMenuButton>> secondaryContextMenuButtons;
  // At most one command panel is open at a time; OpenSubOptions refuses while this is set.
  engine::Ref<BaseExpandableOptionsButton> expandedContextMenuItem;
  // Written on pointer down and read on the click that follows, so the press that closed a panel
  // does not open it again.
  engine::Ref<BaseExpandableOptionsButton> buttonOfLastDownPressThatClosedSubOptions;
  float startYForSubOptionDrag = 0;
  // True from the drag that opened or closed a panel until the close button's release.
  bool subOptionsWereDragged = false;
  // Whether the playback panel was open when the display panel took its place, so that it can come
  // back.
  bool playingLibraryLastState = false;
  // The colour choice to return to when the rhythmic sheet is switched off; it is also what the
  // settings file stores meanwhile.
  bool useNoteColors_BeforeEnablingRhythmicSheet = true;
  const std::set<DecoratorType> decoratorsToDisableInRhythmicSheetMode{DecoratorType::Flat, DecoratorType::Natural,
                                                                        DecoratorType::Sharp};
  bool listeningToScreen_ = false;
  // Refers to a routine only while it waits for layout; empty otherwise.
  engine::RoutineHandle sliderRoutine_;
};

}  // namespace melodeck
