#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "framework/settings/RepeatingAction.h"
#include "framework/settings/ShortcutManager.h"
#include "score/GlobalNoteIndex.h"
#include "score/NoteIndex.h"
#include "sheet/SheetActionsUtils.h"

namespace melodeck {

class DecoratorObject;
class IToolbarCommands;
class SheetActions;

// The keyboard layer of the sheet's interaction: the chord tree, the temporary selection modes of
// Shift and Ctrl, the digit keys of the figure library, the playback keys, the cursor keys, the
// letter keys that set pitches, the step transposition and the Menu key, with the one slot of the
// running repeating action, shared by the repeating chords and keys and the toolbar buttons that
// repeat while held.
class SheetActionsKeyboard {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;

  static constexpr engine::KeyCode LeftModifier = engine::KeyCode::LeftControl;
  static constexpr engine::KeyCode RightModifier = engine::KeyCode::RightControl;
  static constexpr std::array<engine::KeyCode, 6> SIDEWAYS_MOVEMENT_KEYS = {
      engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow, engine::KeyCode::PageDown,
      engine::KeyCode::PageUp,     engine::KeyCode::End,       engine::KeyCode::Home};
  // A step transposition stops this many diatonic steps from the clef's middle line note.
  static constexpr int kMaxStepsFromMiddle = 20;

  explicit SheetActionsKeyboard(SheetActions& sheetActions);
  ~SheetActionsKeyboard();
  SheetActionsKeyboard(const SheetActionsKeyboard&) = delete;
  SheetActionsKeyboard& operator=(const SheetActionsKeyboard&) = delete;

  void RegisterKeyboardShortcuts();
  void CheckModeActivationsByKeyboard();
  void SheetPlayKeyboardShortcuts();
  void SelectionKeyboardShortcuts();
  void ChangePitchFromKeyboardShortcuts();
  [[nodiscard]] SheetActionsUtils::State CheckStateChangingKeyboardShortcuts();

  // Stops the running action, if any, and keeps `action` in the slot.
  void SetRepeatingAction(std::unique_ptr<RepeatingAction> action);
  // Stops and forgets the running action.
  void StopRepeatingAction();
  [[nodiscard]] bool IsRepeating() const { return repeatingShortcut != nullptr; }

  void GetUserActionsStateAsString(std::string& sb) const;

  // Where a cursor key moves the cursor (the chord index always becomes -1); lines come from the
  // drawn measures.
  [[nodiscard]] GlobalNoteIndex MoveCursorByKey(GlobalNoteIndex cursor, engine::KeyCode key) const;
  // The deletion order of selected decorators: true when a goes first.
  [[nodiscard]] static bool DecoratorComesFirst(const DecoratorObject& a, const DecoratorObject& b);

  bool isShiftKeyPressed = false;
  bool isModifierKeyPressed = false;
  std::unique_ptr<RepeatingAction> repeatingShortcut;
  ShortcutManager shortcutManager;
  // The toolbar's buttons the playback and digit keys press; unset, the editor's toolbar.
  std::shared_ptr<IToolbarCommands> toolbar;

 private:
  void RegisterRepeating(const std::vector<std::vector<engine::KeyCode>>& chord, std::function<void()> action);
  void BackOrDeselect();
  void ToggleDots();
  void DeleteSelected();
  void MoveStep(int amount);
  void KeyboardCommandForSelection(engine::KeyCode key);
  void ToggleCursorNoteSelection();
  void HideSoftHighlight();
  [[nodiscard]] bool IsAnythingSelected() const;
  [[nodiscard]] NoteIndexesPerStaff SelectedNotesWithChordMembersAndTies() const;
  [[nodiscard]] IToolbarCommands* Toolbar();
  bool ReplaceWithFigureAtStep(const GlobalNoteIndex& note, int step, bool isAboveMiddleNote);
  [[nodiscard]] static bool CtrlHeld();
  [[nodiscard]] static bool ShiftHeld();

  SheetActions& sheetActions_;
  std::unique_ptr<IToolbarCommands> editorToolbar_;
};

}  // namespace melodeck
