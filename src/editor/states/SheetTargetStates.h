/*
 * Declares a controller type for each kind of target that can be pressed or dragged, with virtual
 * handlers that a derived controller can override. Targets with their own press or drag states
 * derive directly from StateController, while the press-only ones share ExecutePress and an empty
 * release action. They all receive the SheetActions reference through inherited constructors and
 * keep no data of their own.
 */
#pragma once

#include <string>

#include "editor/states/StateController.h"

namespace melodeck {

// The controllers of the pressed sheet targets and of their drags. Until a target has its edits,
// a press on it changes nothing and its drag states return to the mode.

class NoteStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetNote(State thisState);
  virtual State ProcessState_DraggingSheetNote(State thisState);
};

// Has a press handler and no drag state.
class BeamStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetBeam(State thisState);
};

class MeasureStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetMeasure(State thisState);
};

class DecoratorStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetDecorator(State thisState);
};

// Has no press handler: a connection is processed as a state of its own, between choosing the
// start note and the end note.
class TieOrSlurStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessState_DraggingConnection(State thisState);
  // The empty default makes cancelling harmless when no insertion is kept here.
  virtual void CancelTieOrSlurInsertion() {}
  virtual void GetUserActionsStateAsString(std::string&) const {}
};

class RepeatSignStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetRepeatSign(State thisState);
  virtual State ProcessState_DraggingRepeatSign(State thisState);
  // Adds nothing to the text, so the caller's string stays as it was.
  virtual void GetUserActionsStateAsString(std::string&) const {}
};

class RepeatEndingStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetRepeatEnding(State thisState);
  virtual State ProcessState_DraggingRepeatEnding(State thisState);
};

class PlayMarkerStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingSheetPlayMarker(State thisState);
  virtual State ProcessState_DraggingPlayMarker(State thisState);
};

// Covers both ways of using a menu figure: Insert for placing it as a mode, and two drag states,
// because notes and decorators are dropped by different handlers.
class MenuFigureStates : public StateController {
 public:
  using StateController::StateController;
  virtual State ProcessInput_PressingMenuFigure(State thisState);
  virtual State ProcessState_Insert(State thisState);
  virtual State ProcessState_DraggingMenuNote(State thisState);
  virtual State ProcessState_DraggingMenuDecorator(State thisState);
};

// The press-only targets: the title block, clefs, tempo marks, key and time signatures, tuplet
// marks and part names.
class PressOnlyTargetStates : public PressStateController {
 public:
  using PressStateController::PressStateController;

 protected:
  // Fills in the pure virtual, so the types below can be created without code of their own.
  // Holding the pointer still goes through the movement check in ExecutePress.
  void PointerUp(State) override {}
};

// Adds no behaviour; being a separate type lets this target get its own release action without
// affecting the others.
class SheetInfoStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class ClefStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class BpmStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class KeySignatureStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class TimeSignatureStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class TupletStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};
class PartObjectStates : public PressOnlyTargetStates {
 public:
  using PressOnlyTargetStates::PressOnlyTargetStates;
};

}  // namespace melodeck
