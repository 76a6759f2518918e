#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/UnderlaySpriteType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "score/GlobalNoteIndex.h"
#include "score/changes/PartOrStaffChange.h"
#include "sheet/SheetActionsUtils.h"

namespace melodeck {

class BeamStates;
class ContextMenuActions;
class BpmStates;
class ClefStates;
class DecoratorStates;
class FigureLibraryActions;
class GeneralStates;
class InputContextComponent;
class KeySignatureStates;
class LensPreview;
class MeasureStates;
class MenuFigureStates;
class NoteStates;
class NothingStates;
class PartObjectStates;
class PlayMarkerStates;
class PointerHitCalculator;
class RepeatEndingStates;
class RepeatingAction;
class RepeatSignStates;
class ScrollRectWithCustomMouseButton;
class RightMouseContextMenu;
class ScoreObject;
class SelectionsController;
class SheetActionsKeyboard;
class SheetInfoStates;
class SheetPlayer;
class SheetZoomAndDrag;
class SoftHighlightController;
class TieOrSlurStates;
class TimeSignatureStates;
class ToolbarsMenuController;
class TupletStates;

// The editor's per-frame interaction state machine. While the sheet's input context is being
// processed it keeps the interaction state, remembers the press being handled, asks the
// controller of the pressed target what the press, drag, right press or open popup does, and
// shows the state's pointer cursor and mode underlay. It also carries what the rest of the editor
// asks of the interaction: the mode switch, undo and redo with the view restored, the commit of
// part and staff changes, and the stop of ongoing actions.
class SheetActions : public engine::Component {
 public:
  using State = SheetActionsUtils::State;
  using PointerHitData = SheetActionsUtils::PointerHitData;
  using MeasureHoverData = SheetActionsUtils::MeasureHoverData;

  static constexpr float maxAngleToDragMenuNote = 70;
  static constexpr float kMoveDistToDrag = 25;
  static constexpr float kDistToCheckIfValidDragMenuNote = 100;
  static constexpr const char* kUnderlaySpritePrefix = "Textures/States/";
  static constexpr float kUnderlayBorder = 32;
  static constexpr float kUnderlayPixelsPerUnit = 32;

  SheetActions();
  ~SheetActions() override;

  // Scene references.
  engine::Ref<ScoreObject> scoreObject;
  engine::Ref<SheetPlayer> sheetPlayer;
  engine::Ref<engine::Camera> sheetOverlayCamera;
  engine::Ref<SelectionsController> selections;
  engine::Ref<SheetZoomAndDrag> sheetZoomAndDrag;
  engine::Ref<LensPreview> figureDraggingPreview;
  engine::Ref<FigureLibraryActions> figureLibraryActions;
  engine::Ref<PointerHitCalculator> pointerHitCalculator;
  engine::Ref<SoftHighlightController> softHighlightController;
  engine::Ref<InputContextComponent> inputContext;
  engine::Ref<engine::SpriteRenderer> selectionModeUnderlay;
  engine::Ref<ToolbarsMenuController> menuController;
  engine::Ref<ScrollRectWithCustomMouseButton> figuresLibraryScrollRect;
  engine::Ref<RightMouseContextMenu> sheetContextMenu;

  // The pending press and the scratch records, allocated once and filled in place.
  PointerHitData originalPointerHit;
  PointerHitData tempPointerHit;
  MeasureHoverData tempHoverData;
  engine::Vector3 dragOffset;
  bool doProcessStateAgain = false;
  State baseInteractionState = State::Select;
  std::vector<State> baseInteractionStateStack;
  std::optional<GlobalNoteIndex> lastHoveredNoteIndexWhenAddingConnection;
  std::optional<GlobalNoteIndex> noteIndexOfConnectionStartWhenAddingConnection;
  bool isInDefaultFocusDepth = true;
  UnderlaySpriteType underlaySpriteType = UnderlaySpriteType::None;
  std::map<UnderlaySpriteType, std::shared_ptr<engine::Sprite>> underlaySprites;
  // The figure library's scroll view drags after this distance (unscaled).
  float figuresLibraryMinDragDistance = kDistToCheckIfValidDragMenuNote;

  // The editing commands, shared with the popup, the toolbar and the keyboard; made at start-up.
  std::unique_ptr<ContextMenuActions> contextMenuActions;
  std::unique_ptr<SheetActionsKeyboard> keyboard;
  std::unique_ptr<NoteStates> noteStates;
  std::unique_ptr<BeamStates> beamStates;
  std::unique_ptr<MeasureStates> measureStates;
  std::unique_ptr<DecoratorStates> decoratorStates;
  std::unique_ptr<TieOrSlurStates> tieOrSlurStates;
  std::unique_ptr<RepeatSignStates> repeatSignStates;
  std::unique_ptr<RepeatEndingStates> repeatEndingStates;
  std::unique_ptr<PlayMarkerStates> playMarkerStates;
  std::unique_ptr<MenuFigureStates> menuFigureStates;
  std::unique_ptr<SheetInfoStates> sheetInfoStates;
  std::unique_ptr<ClefStates> clefStates;
  std::unique_ptr<BpmStates> bpmStates;
  std::unique_ptr<KeySignatureStates> keySignatureStates;
  std::unique_ptr<TimeSignatureStates> timeSignatureStates;
  std::unique_ptr<TupletStates> tupletStates;
  std::unique_ptr<PartObjectStates> partObjectStates;
  std::unique_ptr<NothingStates> nothingStates;
  std::unique_ptr<GeneralStates> generalStates;

  void Start() override;
  void Update() override;

  [[nodiscard]] State currentState() const { return currentState_; }
  [[nodiscard]] float moveDistToDrag() const { return moveDistToDrag_; }
  [[nodiscard]] float distToCheckIfValidDragMenuNote() const { return distToCheckIfValidDragMenuNote_; }

  void ModeToggle(State state);
  [[nodiscard]] State GetCurrentSelectionMode() const;
  void Undo();
  void Redo();
  void UpdateSystemsBasedOnPartOrStaffChanges(const std::vector<PartOrStaffChange>& changes);
  void StopOngoingActions();
  void SetRepeatingAction(std::unique_ptr<RepeatingAction> action);
  void StopRepeatingAction();
  void StopDrag();
  void PlayNote(const GlobalNoteIndex& noteIndex);
  void InvalidatePointerHitOnMovedTooMuch();
  [[nodiscard]] bool IsDraggingMenuOrSheetItem() const;
  [[nodiscard]] bool IsPointerHittingAValidSheetDragTarget() const;
  [[nodiscard]] bool IsPointerHittingAValidSheetDoubleClickZoomTarget() const;
  void SetUnderlayScale(float scale);
  void DraggingPreviewSetEnabled(bool enabled);
  void DraggingPreviewSetPosition(engine::Vector3 viewPosition, engine::Vector3 imagePivotPosition);
  [[nodiscard]] std::string GetUserActionsStateAsString() const;

  // One state step with state t; the next state, None for no change.
  State ProcessState(State t);
  // The state-change action, the cursor and underlay of a state.
  void OnStateChanged(State newState, State oldState);
  void SetCursorAndUnderlay(State state);

 private:
  State ProcessModeState(State t);
  State DispatchPress(State t);
  void StopMouseActions();
  void PutCursorOnFirstNote();
  void MakeFirstPartVisibleWhenNoneIs();
  void RenewSelectionsAndClipboard();

  State currentState_ = State::Select;
  float moveDistToDrag_ = kMoveDistToDrag;
  float distToCheckIfValidDragMenuNote_ = kDistToCheckIfValidDragMenuNote;
};

}  // namespace melodeck
