#include "editor/SheetActionsKeyboard.h"

namespace melodeck {

void SheetActionsKeyboard::SetRepeatingAction(std::unique_ptr<RepeatingAction> action) {
  StopRepeatingAction();
  repeatingShortcut = std::move(action);
}

void SheetActionsKeyboard::StopRepeatingAction() {
  // Taken out of the slot first: the action's end may start another one.
  std::unique_ptr<RepeatingAction> running = std::move(repeatingShortcut);
  if (running) running->Stop();
}

void SheetActionsKeyboard::GetUserActionsStateAsString(std::string& sb) const {
  sb += std::string("SheetActionsKeyboard.isShiftKeyPressed: ") + (isShiftKeyPressed ? "True" : "False") + "\n";
  sb += std::string("SheetActionsKeyboard.isModifierKeyPressed: ") + (isModifierKeyPressed ? "True" : "False") + "\n";
}

}  // namespace melodeck
