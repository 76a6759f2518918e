/*
 * Handles a press on a drawn decorator, which acts on release and is dropped if the pointer strays
 * too far first. The outcome depends on the current state: selecting states toggle the decorator
 * and then clear the note selection, and Delete removes it from the score. The handler reports
 * State::None in every case, so it asks for no change of state.
 */
#include "editor/states/DecoratorStates.h"

#include "editing/SheetStaticMethods.h"
#include "editor/SheetActions.h"
#include "framework/input/PointerInput.h"
#include "sheet/DecoratorObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

using State = StateController::State;

State DecoratorStates::ProcessInput_PressingSheetDecorator(State thisState) {
  auto* decorator = dynamic_cast<DecoratorObject*>(sheetActions.originalPointerHit.ClickableSheetElement.get());
  if (decorator == nullptr) return State::None;
  switch (PointerInput::Phase()) {
    case PointerPhase::Up: Tap(thisState, *decorator); break;
    case PointerPhase::Down:
    case PointerPhase::Pressed: sheetActions.InvalidatePointerHitOnMovedTooMuch(); break;
    default: break;
  }
  return State::None;
}

void DecoratorStates::Tap(State thisState, DecoratorObject& decorator) {
  SelectionsController& selections = *sheetActions.selections;
  const MeasureObject* measure = sheetActions.originalPointerHit.MeasureObj.get();
  // A press may come without a measure, and that counts as no selected measures.
  const bool staffHasSelection =
      measure != nullptr && selections.Selections->StaffAt(measure->StaffIndexInScore).AreAnyMeasuresSelected();
  switch (thisState) {
    case State::Select:
    case State::SelectMore:
    case State::SelectRange:
      // With measures selected in this staff, SelectMore and SelectRange leave everything as it
      // is; Select goes on.
      if (thisState != State::Select && staffHasSelection) return;
    {
      // Read first: in Select the others go, and a second tap still deselects this one.
      const bool wasSelected = selections.IsDecoratorSelected(decorator);
      if (thisState == State::Select && !sheetActions.originalPointerHit.IsOverUI) selections.DeselectAllDecorators();
      if (wasSelected) {
        // Checked again because in Select the decorator may already have been deselected along
        // with the others.
        if (selections.IsDecoratorSelected(decorator)) selections.DeselectDecorator(decorator);
      } else {
        selections.SelectDecorator(decorator);
      }
    }
      selections.DeselectAllNotes();
      break;
    case State::Delete: SheetStaticMethods::DeleteDecorators({&decorator}, *sheetActions.scoreObject, selections); break;
    default: break;
  }
}

}  // namespace melodeck
