/*
 * Resets a reused hit result, decides whether hovering is allowed in an interaction state, and
 * turns the two enums into text. The hover rules and the name tables both rely on the numeric
 * order of the enum values, so inserting or moving an enumerator affects them together.
 */
#include "sheet/SheetActionsUtils.h"

#include <string>

namespace melodeck {

using State = SheetActionsUtils::State;
using HitType = SheetActionsUtils::PointerHitType;

// Drops all the element references along with the kind, so that a reused object can't carry an
// element from one hit test into the next.
void SheetActionsUtils::PointerHitData::Clear() {
  IsValid = false;
  PointerHitType = HitType::SheetNothing;
  DraggableMenuFigure.reset();
  ClickableSheetElement.reset();
  MeasureObj.reset();
  NoteObj.reset();
  PartObj.reset();
}

bool SheetActionsUtils::Utils::StateAllowsHover(State state, std::function<bool(HitType)>& conditionalHover) {
  // Cleared before any return, so a filter left over from an earlier state never survives. An
  // empty function together with true means no restriction.
  conditionalHover = nullptr;
  const int value = static_cast<int>(state);
  // Covers the contiguous values 8 to 14. PressingMenuNote (7) and PressingRightMouse (15) lie
  // just outside and still allow hovering.
  if ((value >= static_cast<int>(State::DraggingMenuNote) && value <= static_cast<int>(State::DraggingPlayMarker)) ||
      state == State::ContextMenuOpen) {
    return false;
  }
  if (state == State::Insert) conditionalHover = InteractableInInsertMode;
  return true;
}

bool SheetActionsUtils::Utils::InteractableInInsertMode(HitType type) {
  const int value = static_cast<int>(type);
  // Accepts 0 and 8 to 13. MenuFigure (7) and PlayStartEndMarker (14) are the nearest kinds
  // refused.
  return type == HitType::SheetNothing ||
         (value >= static_cast<int>(HitType::ScoreInformation) && value <= static_cast<int>(HitType::Tuplet));
}

std::string EnumName(State state) {
  // Indexed by the enum's value, so the order must match the declaration.
  static const char* names[] = {"None",
                                "Select",
                                "SelectMore",
                                "SelectRange",
                                "SelectMoreRange",
                                "Delete",
                                "Insert",
                                "PressingMenuNote",
                                "DraggingMenuNote",
                                "DraggingMenuDecorator",
                                "DraggingConnection",
                                "DraggingSheetNote",
                                "DraggingRepeatSign",
                                "DraggingRepeatEnding",
                                "DraggingPlayMarker",
                                "PressingRightMouse",
                                "ContextMenuOpen"};
  auto i = static_cast<size_t>(state);
  // A value past the table gives its number, such as "17"; a negative one becomes a huge index
  // after the cast and ends up here too.
  return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(state));
}

std::string EnumName(HitType type) {
  static const char* names[] = {"SheetNothing",     "SheetMeasure",       "SheetNote", "SheetBeam",
                                "SheetDecorator",   "SheetRepeatSign",    "SheetRepeatEnding", "MenuFigure",
                                "ScoreInformation", "SheetClef",          "KeySignature", "TimeSignature",
                                "Bpm",              "Tuplet",             "PlayStartEndMarker", "PartObject"};
  auto i = static_cast<size_t>(type);
  return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(type));
}

}  // namespace melodeck
