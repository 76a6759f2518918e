/*
 * Gives the sheet and menu controllers neutral answers: a press handler returns None, which keeps
 * the current state, while a drag handler returns the current selection mode. The difference
 * matters, since a drag state that answered None would stay active. The handlers ignore the state
 * passed in and leave the score untouched.
 */
#include "editor/states/SheetTargetStates.h"

#include "editor/SheetActions.h"

namespace melodeck {

using State = StateController::State;

State NoteStates::ProcessInput_PressingSheetNote(State) { return State::None; }
// Leaves the drag state the first time it is processed, whatever the pointer is doing.
State NoteStates::ProcessState_DraggingSheetNote(State) { return sheetActions.GetCurrentSelectionMode(); }
State BeamStates::ProcessInput_PressingSheetBeam(State) { return State::None; }
State MeasureStates::ProcessInput_PressingSheetMeasure(State) { return State::None; }
State DecoratorStates::ProcessInput_PressingSheetDecorator(State) { return State::None; }
State TieOrSlurStates::ProcessState_DraggingConnection(State) { return sheetActions.GetCurrentSelectionMode(); }
State RepeatSignStates::ProcessInput_PressingSheetRepeatSign(State) { return State::None; }
State RepeatSignStates::ProcessState_DraggingRepeatSign(State) { return sheetActions.GetCurrentSelectionMode(); }
State RepeatEndingStates::ProcessInput_PressingSheetRepeatEnding(State) { return State::None; }
State RepeatEndingStates::ProcessState_DraggingRepeatEnding(State) { return sheetActions.GetCurrentSelectionMode(); }
State PlayMarkerStates::ProcessInput_PressingSheetPlayMarker(State) { return State::None; }
State PlayMarkerStates::ProcessState_DraggingPlayMarker(State) { return sheetActions.GetCurrentSelectionMode(); }
State MenuFigureStates::ProcessInput_PressingMenuFigure(State) { return State::None; }
// Unlike the drag states, Insert answers None, so processing it does not end the mode.
State MenuFigureStates::ProcessState_Insert(State) { return State::None; }
State MenuFigureStates::ProcessState_DraggingMenuNote(State) { return sheetActions.GetCurrentSelectionMode(); }
State MenuFigureStates::ProcessState_DraggingMenuDecorator(State) { return sheetActions.GetCurrentSelectionMode(); }

}  // namespace melodeck
