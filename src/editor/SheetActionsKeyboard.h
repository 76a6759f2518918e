#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/input/KeyCode.h"
#include "framework/settings/RepeatingAction.h"
#include "framework/settings/ShortcutManager.h"
#include "sheet/SheetActionsUtils.h"

namespace melodeck {

class SheetActions;

// The keyboard layer of the sheet's interaction: the chord tree and the one slot of the running
// repeating action, shared by the repeating chords and keys and the toolbar buttons that repeat
// while held.
class SheetActionsKeyboard {
 public:
  static constexpr engine::KeyCode LeftModifier = engine::KeyCode::LeftControl;
  static constexpr engine::KeyCode RightModifier = engine::KeyCode::RightControl;
  static constexpr std::array<engine::KeyCode, 6> SIDEWAYS_MOVEMENT_KEYS = {
      engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow, engine::KeyCode::PageDown,
      engine::KeyCode::PageUp,     engine::KeyCode::End,       engine::KeyCode::Home};

  explicit SheetActionsKeyboard(SheetActions& sheetActions) : sheetActions_(sheetActions) {}
  virtual ~SheetActionsKeyboard() = default;
  SheetActionsKeyboard(const SheetActionsKeyboard&) = delete;
  SheetActionsKeyboard& operator=(const SheetActionsKeyboard&) = delete;

  virtual void RegisterKeyboardShortcuts() {}
  virtual void CheckModeActivationsByKeyboard() {}
  virtual void SheetPlayKeyboardShortcuts() {}
  virtual void SelectionKeyboardShortcuts() {}
  virtual void ChangePitchFromKeyboardShortcuts() {}
  [[nodiscard]] virtual SheetActionsUtils::State CheckStateChangingKeyboardShortcuts() { return SheetActionsUtils::State::None; }

  // Stops the running action, if any, and keeps `action` in the slot.
  void SetRepeatingAction(std::unique_ptr<RepeatingAction> action);
  // Stops and forgets the running action.
  void StopRepeatingAction();
  [[nodiscard]] bool IsRepeating() const { return repeatingShortcut != nullptr; }

  void GetUserActionsStateAsString(std::string& sb) const;

  bool isShiftKeyPressed = false;
  bool isModifierKeyPressed = false;
  std::unique_ptr<RepeatingAction> repeatingShortcut;
  ShortcutManager shortcutManager;

 protected:
  SheetActions& sheetActions_;
};

}  // namespace melodeck
