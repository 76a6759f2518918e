/*
 * Turns key presses into editor commands along two paths. RegisterKeyboardShortcuts hands chords
 * and their callbacks to the shortcut manager, while the polling methods read the keys themselves
 * for the modifier modes, the figure digits, playback and the menu key. The modifier modes live on
 * the base state stack of SheetActions, and two pressed flags record what was pushed there, so
 * flags and stack must change together. Held chords share one slot for a repeating action. Toolbar
 * commands go through an interface that can be replaced, and edits run through the context menu
 * actions, the score or the sheet helpers.
 */
#include "editor/SheetActionsKeyboard.h"

#include <algorithm>

#include "editing/NotificationSystem.h"
#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/contextmenu/ContextMenuActions.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editor/FigureLibraryActions.h"
#include "editor/IToolbarCommands.h"
#include "editor/MobileBackButtonPressedEvent.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/SoftHighlightController.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/input/EngineService.h"
#include "framework/Events.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/DecoratorObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using engine::EngineService;
using engine::KeyCode;
using State = SheetActionsUtils::State;

namespace {

// Left and right keys are listed together as alternatives for one position of a chord.
const std::vector<KeyCode> kCtrl{KeyCode::LeftControl, KeyCode::RightControl};
const std::vector<KeyCode> kShift{KeyCode::LeftShift, KeyCode::RightShift};

// Searches instead of popping, because modifiers may be released in another order than they were
// pressed. Only the first match goes, and a state that is not there is ignored, which lets both
// release branches ask for SelectMoreRange to be removed.
void RemoveFirst(std::vector<State>& stack, State state) {
  const auto it = std::find(stack.begin(), stack.end(), state);
  if (it != stack.end()) stack.erase(it);
}

// The outer list can hold a staff with no notes, so its size alone does not tell whether a note is
// selected.
bool AnyEntry(const std::vector<std::vector<NoteIndex>>& perStaff) {
  return std::any_of(perStaff.begin(), perStaff.end(), [](const auto& staff) { return !staff.empty(); });
}

// The editor's own toolbar, looked up at each press.
class EditorToolbarCommands : public IToolbarCommands {
 public:
  // Keeps a reference, so the SheetActions must outlive this object. With no menuController set, a
  // command is dropped.
  explicit EditorToolbarCommands(SheetActions& sheetActions) : sheetActions_(sheetActions) {}
  void OnPlayValueChanged(bool isOn) override {
    if (ToolbarsMenuController* t = sheetActions_.menuController.get()) t->OnPlayValueChanged(isOn);
  }
  void OnStopClick() override {
    if (ToolbarsMenuController* t = sheetActions_.menuController.get()) t->OnStopClick();
  }
  void OnLoopClick(bool state) override {
    if (ToolbarsMenuController* t = sheetActions_.menuController.get()) t->OnLoopClick(state);
  }
  void SelectMenuNoteByIndex(int index) override {
    if (ToolbarsMenuController* t = sheetActions_.menuController.get()) t->SelectMenuNoteByIndex(index);
  }

 private:
  SheetActions& sheetActions_;
};

}  // namespace

SheetActionsKeyboard::SheetActionsKeyboard(SheetActions& sheetActions)
    : sheetActions_(sheetActions), editorToolbar_(std::make_unique<EditorToolbarCommands>(sheetActions)) {}

SheetActionsKeyboard::~SheetActionsKeyboard() = default;

// An assigned toolbar takes precedence over the editor's own, which the constructor makes. The
// choice is made on each call, so a replacement takes effect at the next key press. The caller
// gets a pointer it does not own.
IToolbarCommands* SheetActionsKeyboard::Toolbar() { return toolbar ? toolbar.get() : editorToolbar_.get(); }

// Reads the LeftModifier and RightModifier keys, not the kCtrl list the chords are registered
// with; a change to one does not reach the other.
bool SheetActionsKeyboard::CtrlHeld() { return EngineService::GetKey(LeftModifier) || EngineService::GetKey(RightModifier); }

bool SheetActionsKeyboard::ShiftHeld() {
  return EngineService::GetKey(KeyCode::LeftShift) || EngineService::GetKey(KeyCode::RightShift);
}

// Takes ownership and ends the running action first, so at most one repeats at a time. A null
// action just stops the current one.
void SheetActionsKeyboard::SetRepeatingAction(std::unique_ptr<RepeatingAction> action) {
  StopRepeatingAction();
  // One whose condition failed at once has ended already.
  if (action && !action->stopped()) repeatingShortcut = std::move(action);
}

void SheetActionsKeyboard::StopRepeatingAction() {
  // Taken out of the slot first: the action's end may start another one.
  std::unique_ptr<RepeatingAction> running = std::move(repeatingShortcut);
  if (running) running->Stop();
}

void SheetActionsKeyboard::HideSoftHighlight() {
  if (sheetActions_.softHighlightController) sheetActions_.softHighlightController->DeactivateSoftHighlight();
}

// Ties a repeating action to a chord: the first callback starts it and the second ends it. The
// action is captured by value, because it has to outlive this call and serve later presses as
// well.
void SheetActionsKeyboard::RegisterRepeating(const std::vector<std::vector<KeyCode>>& chord, std::function<void()> action) {
  shortcutManager.RegisterShortcut(
      chord,
      [this, action] {
        // Stopped here and not left to SetRepeatingAction, which would end the old action only
        // after the new one has been constructed.
        StopRepeatingAction();
        SetRepeatingAction(std::make_unique<RepeatingAction>(sheetActions_, action));
      },
      [this] { StopRepeatingAction(); });
}

void SheetActionsKeyboard::RegisterKeyboardShortcuts() {
  // A capture of s by reference binds to the SheetActions itself, not to this local name, so the
  // callbacks stay valid after the method returns.
  SheetActions& s = sheetActions_;
  // Fetches the commands when a key is pressed, so the chords hold no pointer from registration
  // time. The callbacks copy this lambda, since it is a local that ends with the method.
  auto menu = [&s] { return s.contextMenuActions.get(); };
  RegisterRepeating({kCtrl, {KeyCode::Z}}, [this, &s] {
    s.Undo();
    HideSoftHighlight();
  });
  RegisterRepeating({kCtrl, {KeyCode::Y}}, [this, &s] {
    s.Redo();
    HideSoftHighlight();
  });
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::A}}, [menu] { menu()->SelectAllNotes(); }, {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::C}}, [menu] { menu()->Copy(); }, {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::V}}, [this, menu] {
    menu()->PasteNotes();
    HideSoftHighlight();
  }, {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::X}}, [this, menu] {
    menu()->CutNotes();
    HideSoftHighlight();
  }, {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::Minus, KeyCode::KeypadMinus}}, [&s] {
    if (s.sheetZoomAndDrag) s.sheetZoomAndDrag->DecreaseZoom();
  }, {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::Plus, KeyCode::KeypadPlus}}, [&s] {
    if (s.sheetZoomAndDrag) s.sheetZoomAndDrag->IncreaseZoom();
  }, {});
  // Second chord for redo, next to Ctrl+Y.
  RegisterRepeating({kCtrl, kShift, {KeyCode::Z}}, [this, &s] {
    s.Redo();
    HideSoftHighlight();
  });
  shortcutManager.RegisterShortcut({kCtrl, kShift, {KeyCode::V}}, [this, menu] {
    menu()->PasteMeasures();
    HideSoftHighlight();
  }, {});
  shortcutManager.RegisterShortcut({kCtrl, kShift, {KeyCode::X}}, [this, menu] {
    menu()->CutMeasures();
    HideSoftHighlight();
  }, {});
  shortcutManager.RegisterShortcut({{KeyCode::Escape}}, [this] { BackOrDeselect(); }, {});
  shortcutManager.RegisterShortcut({{KeyCode::Period}}, [this] {
    ToggleDots();
    HideSoftHighlight();
  }, {});
  shortcutManager.RegisterShortcut({{KeyCode::Delete, KeyCode::Backspace}}, [this] {
    DeleteSelected();
    HideSoftHighlight();
  }, {});
  RegisterRepeating({{KeyCode::UpArrow}}, [this] {
    // The test is inside the repeated action, so pressing Ctrl during a repeat holds back the
    // further steps. Ctrl with an arrow has its own chord below, which moves between staves.
    if (!CtrlHeld()) MoveStep(1);
  });
  RegisterRepeating({{KeyCode::DownArrow}}, [this] {
    if (!CtrlHeld()) MoveStep(-1);
  });
  // Builds the callback for one direction and pair of flags, captured by value because the
  // parameters are gone by the time a key is pressed. Ctrl alone passes neither flag, Shift passes
  // both, and Ctrl with Shift asks for selection without deselecting the others.
  auto betweenStaves = [&s](bool up, bool deselectOthers, bool needToSelect) {
    return [&s, up, deselectOthers, needToSelect] { s.selections->MoveCursorAndSelectionsBetweenStaves(up, deselectOthers, needToSelect); };
  };
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::DownArrow}}, betweenStaves(false, false, false), {});
  shortcutManager.RegisterShortcut({kCtrl, {KeyCode::UpArrow}}, betweenStaves(true, false, false), {});
  shortcutManager.RegisterShortcut({kShift, {KeyCode::DownArrow}}, betweenStaves(false, true, true), {});
  shortcutManager.RegisterShortcut({kShift, {KeyCode::UpArrow}}, betweenStaves(true, true, true), {});
  shortcutManager.RegisterShortcut({kCtrl, kShift, {KeyCode::DownArrow}}, betweenStaves(false, false, true), {});
  shortcutManager.RegisterShortcut({kCtrl, kShift, {KeyCode::UpArrow}}, betweenStaves(true, false, true), {});
}

// Keeps the state stack in step with the held modifiers, then handles the digits. With Shift
// pressed first and Ctrl second, the stack grows to SelectRange, SelectMore, SelectMoreRange;
// releasing Shift leaves SelectMore, and releasing Ctrl empties it again. The combined state is
// pushed by whichever modifier comes second, so it is there once.
void SheetActionsKeyboard::CheckModeActivationsByKeyboard() {
  // A release is not a key down, so the two flags keep this running until the release has been
  // seen; without them a pushed state would stay on the stack.
  if (!EngineService::anyKeyDown() && !isShiftKeyPressed && !isModifierKeyPressed) return;
  std::vector<State>& stack = sheetActions_.baseInteractionStateStack;
  const bool shiftDown = EngineService::GetKeyDown(KeyCode::LeftShift) || EngineService::GetKeyDown(KeyCode::RightShift);
  // The flag stops the second Shift key from pushing the state again while the first is held. The
  // state goes only when both keys are up.
  if (shiftDown && !isShiftKeyPressed) {
    isShiftKeyPressed = true;
    stack.push_back(State::SelectRange);
    if (isModifierKeyPressed) stack.push_back(State::SelectMoreRange);
    if (sheetActions_.figureLibraryActions) sheetActions_.figureLibraryActions->DeactivateFigureToInsert();
  } else if (isShiftKeyPressed && !ShiftHeld()) {
    isShiftKeyPressed = false;
    RemoveFirst(stack, State::SelectMoreRange);
    RemoveFirst(stack, State::SelectRange);
  }
  const bool ctrlDown = EngineService::GetKeyDown(LeftModifier) || EngineService::GetKeyDown(RightModifier);
  if (ctrlDown && !isModifierKeyPressed) {
    isModifierKeyPressed = true;
    stack.push_back(State::SelectMore);
    if (isShiftKeyPressed) stack.push_back(State::SelectMoreRange);
    if (sheetActions_.figureLibraryActions) sheetActions_.figureLibraryActions->DeactivateFigureToInsert();
  } else if (isModifierKeyPressed && !CtrlHeld()) {
    // Both states are removed here, while a SelectRange from a held Shift remains.
    isModifierKeyPressed = false;
    RemoveFirst(stack, State::SelectMoreRange);
    RemoveFirst(stack, State::SelectMore);
  }
  // Relies on the digit key codes following Alpha0 without a gap. Digits pressed in the same frame
  // are all handled, in ascending order.
  for (int digit = 0; digit <= 9; ++digit) {
    if (!EngineService::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit))) continue;
    if (sheetActions_.figureLibraryActions) sheetActions_.figureLibraryActions->StopInsert();
    // Follows the row of keys on the keyboard: 1 gives index 0, 9 gives index 8, and 0, at the end
    // of the row, gives index 9.
    Toolbar()->SelectMenuNoteByIndex(digit == 0 ? 9 : digit - 1);
    sheetActions_.baseInteractionState = State::Insert;
  }
}

void SheetActionsKeyboard::SheetPlayKeyboardShortcuts() {
  SheetPlayer* player = sheetActions_.sheetPlayer.get();
  if (player == nullptr) return;
  // In SelectMore, the state a pressed Ctrl pushes, Space and P leave playback alone.
  if ((EngineService::GetKeyDown(KeyCode::Space) || EngineService::GetKeyDown(KeyCode::P)) && sheetActions_.currentState() != State::SelectMore) {
    Toolbar()->OnPlayValueChanged(!player->IsPlaying());
  }
  if (EngineService::GetKeyDown(KeyCode::L)) Toolbar()->OnLoopClick(!player->IsLooping);
  // Acts when S is released, unlike the other playback keys, and only if the player is not stopped
  // already.
  if (EngineService::GetKeyUp(KeyCode::S) && !player->IsStopped()) Toolbar()->OnStopClick();
  if (EngineService::GetKey(KeyCode::LeftAlt) && !player->IsStopped()) {
    if (EngineService::GetKeyDown(KeyCode::RightArrow)) player->MoveToAdjacentMeasure(true);
    if (EngineService::GetKeyDown(KeyCode::LeftArrow)) player->MoveToAdjacentMeasure(false);
  }
}

// The menu key opens the popup at the pointer's position, and the returned ContextMenuOpen tells
// the caller which state to enter. None stands for no change.
State SheetActionsKeyboard::CheckStateChangingKeyboardShortcuts() {
  if (!EngineService::anyKeyDown() || !EngineService::GetKeyDown(KeyCode::Menu)) return State::None;
  if (sheetActions_.sheetContextMenu && sheetActions_.pointerHitCalculator) {
    sheetActions_.sheetContextMenu->Show(sheetActions_.pointerHitCalculator->CalculatePointerPositionInUIWorld());
  }
  return State::ContextMenuOpen;
}

// Without a Selections object only decorators can count. Otherwise a selected note, measure or
// decorator is enough.
bool SheetActionsKeyboard::IsAnythingSelected() const {
  const SelectionsController& selections = *sheetActions_.selections;
  if (!selections.Selections) return selections.AreDecoratorSelected();
  const auto notes = ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexes());
  return AnyEntry(notes) || selections.Selections->AreAnyMeasuresSelected() || selections.AreDecoratorSelected();
}

// Clears the selection first and goes back only when there is nothing left to clear. With notes
// selected in the Select state, one Escape deselects them and the next raises the back event. In
// Insert the event is raised at once and the selection is kept.
void SheetActionsKeyboard::BackOrDeselect() {
  if (sheetActions_.currentState() == State::Insert || !IsAnythingSelected()) {
    Events::Raise(MobileBackButtonPressedEvent{});
    return;
  }
  sheetActions_.selections->DeselectAllNotes();
  sheetActions_.selections->DeselectAllDecorators();
}

// Sort order for deletion: other decorators come before dots. Staff is not compared, so decorators
// at the same measure and note position on two staves are ties.
bool SheetActionsKeyboard::DecoratorComesFirst(const DecoratorObject& a, const DecoratorObject& b) {
  const bool aDot = a.Type == DecoratorType::Dot;
  const bool bDot = b.Type == DecoratorType::Dot;
  if (aDot != bDot) return bDot;
  if (!a.NoteObject || !b.NoteObject) return false;
  if (!aDot && a.NoteObject.get() == b.NoteObject.get()) return false;
  const NoteIndex ia = a.NoteObject->NoteIndex.NoteIndexStruct();
  const NoteIndex ib = b.NoteObject->NoteIndex.NoteIndexStruct();
  // The last field is set to -1 on both sides, so only measure and position in the measure decide
  // and members of one chord compare as equal. Dots in measure 2 at positions 1 and 3 are ordered
  // 3, then 1; other decorators there are ordered 1, then 3.
  const NoteIndex wa(ia.MeasureIndex, ia.NoteIndexInMeasure, -1);
  const NoteIndex wb(ib.MeasureIndex, ib.NoteIndexInMeasure, -1);
  // Other decorators by ascending note, dots by descending note.
  return aDot ? wb.ComesBefore(wa) : wa.ComesBefore(wb);
}

// Selected decorators take precedence: they are deleted and the selected notes stay. Otherwise
// Shift, read at this moment, chooses whole measures over notes.
void SheetActionsKeyboard::DeleteSelected() {
  SelectionsController& selections = *sheetActions_.selections;
  if (selections.AreDecoratorSelected()) {
    // A copy, so sorting leaves the controller's own list as it was. The stable sort keeps ties in
    // the order of that list.
    std::vector<DecoratorObject*> decorators = selections.Decorators();
    std::stable_sort(decorators.begin(), decorators.end(),
                     [](const DecoratorObject* a, const DecoratorObject* b) { return DecoratorComesFirst(*a, *b); });
    SheetStaticMethods::DeleteDecorators(decorators, *sheetActions_.scoreObject, selections);
    return;
  }
  if (ShiftHeld()) sheetActions_.contextMenuActions->DeleteMeasures();
  else sheetActions_.contextMenuActions->DeleteNotes();
}

// Toggles the dots of the selected notes as one edit: either it is finished and redrawn with the
// cursor moved, or the score is put back. Does nothing without a selected note.
void SheetActionsKeyboard::ToggleDots() {
  SelectionsController& selections = *sheetActions_.selections;
  if (!selections.Selections) return;
  const NoteIndexesPerStaff notes = ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexes());
  if (!AnyEntry(notes)) return;
  ScoreObject& scoreObject = *sheetActions_.scoreObject;
  Score& score = *scoreObject.Score;
  // Empties the change record first, so that what is discarded or redrawn below comes from this
  // toggle alone.
  score.ClearChanges();
  try {
    bool hadError = false;
    const bool changed = score.ToggleDottedNotes(notes, hadError);
    // An error after some notes have changed discards those too, so no half-done toggle remains.
    // The note references are restored after the score has been put back.
    if (!changed || hadError) {
      UndoSystem::DiscardChanges(score, score.CalculateMeasureChanges());
      scoreObject.RestoreNoteReferences();
      return;
    }
  } catch (const NoteTooShortException& e) {
    SheetStaticMethods::RevertAfterNoteTooShort(scoreObject, e);
    return;
  }
  const NoteIndexesPerStaff changed = score.CalculateLegacyChangedNoteIndexes();
  SheetStaticMethods::FinishReplaceAt(scoreObject, selections, changed, false);
  // Puts the cursor on the last changed note of the lowest staff in the list that has one. With
  // three staves and changes only in 0 and 1, staff 2 is skipped and the last entry of staff 1 is
  // used. If no staff has changes, the cursor stays.
  for (int s = static_cast<int>(changed.size()) - 1; s >= 0; --s) {
    if (changed[static_cast<size_t>(s)].empty()) continue;
    const NoteIndex& last = changed[static_cast<size_t>(s)].back();
    selections.ChangeCursorNoteIndex(GlobalNoteIndex(s, last), std::nullopt, std::nullopt, BehaviourOptions::None,
                                     SelectionRectOptions::ReportNotes, CursorOptions::None);
    break;
  }
}

// Widens the selection in two steps: chord members first, then tied notes, so that the ties of the
// added chord members are followed as well. Returns an empty list, without even empty staves, when
// there is no Selections object.
SheetActionsKeyboard::NoteIndexesPerStaff SheetActionsKeyboard::SelectedNotesWithChordMembersAndTies() const {
  const SelectionsController& selections = *sheetActions_.selections;
  if (!selections.Selections) return {};
  const NoteIndexesPerStaff selected =
      ScoreSelectionsExtensions::ToListOfLists(selections.Selections->IterateSelectedNoteIndexesIncludingNotesInChords());
  return sheetActions_.scoreObject->Score->CalculateNoteIndexesIncludingTiedNoteIndexes(selected);
}

// Appends to the caller's report instead of returning a string. A flag shown as True means its
// states are still on the stack.
void SheetActionsKeyboard::GetUserActionsStateAsString(std::string& sb) const {
  sb += std::string("SheetActionsKeyboard.isShiftKeyPressed: ") + (isShiftKeyPressed ? "True" : "False") + "\n";
  sb += std::string("SheetActionsKeyboard.isModifierKeyPressed: ") + (isModifierKeyPressed ? "True" : "False") + "\n";
}

}  // namespace melodeck
