/*
 * Builds a plain-text report of what the editor's interaction is doing at the moment of the call,
 * one labelled value after another. Small helpers turn flags, vectors, references and enum values
 * into text, with an empty string for an unset reference or index, so its label still appears.
 * GetUserActionsStateAsString starts with the state fields, the two press records and the hover
 * record. The keyboard, the soft highlight and three of the state objects then append their own
 * sections to the same string, and the report ends with the pointer phase, the selection and the
 * raw touches.
 */
#include <fmt/format.h>

#include <optional>
#include <string>

#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetActionsKeyboard.h"
#include "editor/SoftHighlightController.h"
#include "editor/states/GeneralStates.h"
#include "editor/states/RepeatSignStates.h"
#include "editor/states/TieOrSlurStates.h"
#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/input/Input.h"
#include "framework/input/PointerInput.h"
#include "score/Measure.h"
#include "score/Note.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

namespace {

// Spelled with a capital, as in the section SheetActionsKeyboard appends, so flags read alike
// through the report.
const char* Bool(bool value) { return value ? "True" : "False"; }

// Vectors as their components in parentheses, floats in their shortest form whatever the locale.
std::string Text(engine::Vector3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Text(engine::Vector2 v) { return fmt::format("({}, {})", v.x, v.y); }

template <class T>
std::string NameOf(const engine::Ref<T>& object) {
  return object ? object->gameObject().name() : std::string();
}
// Raw pointers land here because the template deduces its type only from a Ref; a null pointer
// gives an empty name.
std::string NameOf(const engine::Component* object) { return object != nullptr ? object->gameObject().name() : std::string(); }

std::string Text(const std::optional<GlobalNoteIndex>& index) { return index ? index->ToString() : std::string(); }

// The switch has no default, which lets the compiler warn when a new PointerPhase has no name
// here.
const char* PhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::None: return "None";
    case PointerPhase::Down: return "Down";
    case PointerPhase::Pressed: return "Pressed";
    case PointerPhase::Up: return "Up";
    case PointerPhase::Long: return "Long";
    case PointerPhase::Cancel: return "Cancel";
  }
  // Reached only by a value that matches none of the cases.
  return "";
}

// The table is indexed by the enum's number, so its order must follow the declaration of
// TouchPhase. Number 0 gives "Began", 4 gives "Canceled", and 5 or more gives an empty string
// instead of reading past the table.
const char* TouchPhaseName(engine::TouchPhase phase) {
  static constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  const auto i = static_cast<size_t>(phase);
  return i < std::size(kNames) ? kNames[i] : "";
}

// Same indexing as TouchPhaseName: 2 gives "Stylus" and 3 is already out of range, which gives an
// empty string.
const char* TouchTypeName(engine::TouchType type) {
  static constexpr const char* kNames[] = {"Direct", "Indirect", "Stylus"};
  const auto i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "";
}

// Appends one press record to sb. The labels are written whether or not the record has a target,
// so two blocks can be compared line by line; the deeper "--- ---" lines belong to the object
// named above them.
void HitBlock(std::string& sb, const char* name, const SheetActionsUtils::PointerHitData& h) {
  sb += fmt::format("{}: PointerHitData\n", name);
  sb += fmt::format("--- IsValid: {}\n", Bool(h.IsValid));
  sb += fmt::format("--- WorldPosition: {}\n", Text(h.WorldPosition));
  sb += fmt::format("--- PointerHitType: {}\n", EnumName(h.PointerHitType));
  sb += fmt::format("--- IsOverUI: {}\n", Bool(h.IsOverUI));
  sb += fmt::format("--- DraggableMenuFigure: {}\n", NameOf(h.DraggableMenuFigure));
  sb += fmt::format("--- ClickableSheetElement: {}\n", NameOf(h.ClickableSheetElement));
  // Asked of the element now, while the PointerHitType line above shows what the record stored, so
  // the two may differ.
  sb += fmt::format("--- --- GetPointerHitType(): {}\n", h.ClickableSheetElement ? EnumName(h.ClickableSheetElement->GetPointerHitType()) : "");
  const MeasureObject* measure = h.MeasureObj.get();
  sb += fmt::format("--- MeasureObj: {}\n", NameOf(measure));
  sb += fmt::format("--- --- MeasureIndex: {}\n", measure != nullptr ? std::to_string(measure->MeasureIndex) : "");
  sb += fmt::format("--- --- NoteObjects.Count: {}\n", measure != nullptr ? std::to_string(measure->NoteObjects.size()) : "");
  // The measure object and its score data are tested separately, since an object without a Measure
  // still has an index and a note count to show. The text starts on a line of its own.
  sb += fmt::format("--- --- Measure:\n{}\n", measure != nullptr && measure->Measure ? measure->Measure->ToString() : "");
  const NoteObject* note = h.NoteObj.get();
  sb += fmt::format("--- NoteObj: {}\n", NameOf(note));
  sb += fmt::format("--- --- NoteIndex: {}\n", note != nullptr ? note->NoteIndex.ToString() : "");
  sb += fmt::format("--- --- ChordNoteObjects.Count: {}\n", note != nullptr ? std::to_string(note->ChordNoteObjects.size()) : "");
  sb += fmt::format("--- --- Note:\n{}\n", note != nullptr && note->Note ? note->Note->ToString() : "");
}

}  // namespace

// Needs the objects made at start-up, the hit calculator, the soft highlight and the score object
// to be in place, as they are used without a test. The figure library and the selections
// controller may be unset.
std::string SheetActions::GetUserActionsStateAsString() const {
  std::string sb = fmt::format("currentState: {}\ndoProcessStateAgain: {}\nbaseInteractionState: {}\n", EnumName(currentState_),
                               Bool(doProcessStateAgain), EnumName(baseInteractionState));
  // Bottom of the stack first, so the state pushed last is the last line; an empty stack adds no
  // line.
  for (State s : baseInteractionStateStack) sb += "--- baseInteractionStateStack: " + EnumName(s) + "\n";
  HitBlock(sb, "originalPointerHit", originalPointerHit);
  HitBlock(sb, "tempPointerHit", tempPointerHit);
  const MeasureHoverData& hover = tempHoverData;
  sb += "tempHoverData: MeasureHoverData\n";
  sb += fmt::format("--- WorldPosition: {}\n", Text(hover.WorldPosition));
  sb += fmt::format("--- NoteIndexInMeasure: {}\n", hover.NoteIndexInMeasure);
  sb += fmt::format("--- IndexInChord: {}\n", hover.IndexInChord);
  sb += fmt::format("--- Pitch: {}\n", hover.Pitch ? hover.Pitch->ToString() : "");
  sb += fmt::format("--- TimeToInsertNote: {}\n", hover.TimeToInsertNote);
  sb += fmt::format("--- IsOverSnappingSpace: {}\n", Bool(hover.IsOverSnappingSpace));
  const FigureLibraryActions* figures = figureLibraryActions.get();
  // Without a figure library both branches end in a null pointer, and the label is followed by
  // nothing.
  sb += fmt::format("figureLibraryActions.FigureToInsert: {}\n", NameOf(figures != nullptr ? figures->FigureToInsert() : nullptr));
  sb += fmt::format("figureLibraryActions.FigureToDrag: {}\n", NameOf(figures != nullptr ? figures->FigureToDrag() : nullptr));
  sb += fmt::format("noteIndexOfConnectionStartWhenAddingConnection: {}\n", Text(noteIndexOfConnectionStartWhenAddingConnection));
  sb += fmt::format("lastHoveredNoteIndexWhenAddingConnection: {}\n", Text(lastHoveredNoteIndexWhenAddingConnection));
  // Worked out while the report is made, unlike the positions stored in the records above.
  sb += fmt::format("pointerHitCalculator.CalculatePointerPositionInWorld(): {}\n",
                    Text(pointerHitCalculator->CalculatePointerPositionInWorld()));
  // Throws on a sheet without drawn staves; the report then uses its own text.
  const StaffObject& firstStaff = *scoreObject->StaffObjects().at(0);
  // Counts the measures of the first staff only.
  sb += fmt::format("scoreObject.MeasureObjects.Count: {}\n", firstStaff.MeasureObjects.size());

  sb += "\n";
  keyboard->GetUserActionsStateAsString(sb);
  sb += "\n";
  softHighlightController->GetUserActionsStateAsString(sb);
  sb += "\n";
  generalStates->GetUserActionsStateAsString(sb);
  sb += "\n";
  tieOrSlurStates->GetUserActionsStateAsString(sb);
  sb += "\n";
  repeatSignStates->GetUserActionsStateAsString(sb);
  sb += "\n";

  sb += fmt::format("PointerInput.Phase: {}\n", PhaseName(PointerInput::Phase()));
  sb += fmt::format("PointerInput.HasMoved: {}\n", Bool(PointerInput::HasMoved()));
  // Two-way choice: a mode other than Mouse is reported as Touch.
  sb += fmt::format("PointerInput.InputMode: {}\n", PointerInput::InputMode() == InputMode::Mouse ? "Mouse" : "Touch");
  sb += "\n";

  SelectionsController* controller = selections.get();
  sb += fmt::format("selections: {}\n", NameOf(controller));
  // With no controller the section is just its first line with an empty name.
  if (controller != nullptr) {
    sb += fmt::format("--- MenuFigure: {}\n", NameOf(controller->MenuFigure()));
    sb += fmt::format("--- NSelectedDecorators: {}\n", controller->NSelectedDecorators());
    sb += fmt::format("--- LastClickSelectedNoteIndex: {}\n", controller->GetSelectionPivotNoteIndex().ToString());
    sb += fmt::format("--- KeyboardCursorNoteIndex: {}\n", controller->GetCursorNoteIndex().ToString());
    const auto& range = controller->GetLastSelectedRange();
    sb += fmt::format("--- LastRangedPressed: {}\n", range ? range->ToString() : "");
  }
  // This count bounds the loop below, because GetTouch reads from the same Input; the
  // EngineService count is printed only for comparison.
  const int touches = engine::Input::touchCount();
  sb += fmt::format("touches: {}\n", touches);
  sb += fmt::format("touches: {}\n", engine::EngineService::touchCount());
  for (int i = 0; i < touches; ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    sb += fmt::format("touch {}: {}, {}, {}, {}, {}, {}\n", i, t.fingerId, Text(t.position), TouchPhaseName(t.phase), TouchTypeName(t.type),
                      Text(t.deltaPosition), t.deltaTime);
  }
  sb += fmt::format("{}\n", Text(engine::Input::mousePosition()));
  return sb;
}

}  // namespace melodeck
