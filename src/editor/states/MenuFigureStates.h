#pragma once

#include <optional>

#include "editor/states/StateController.h"
#include "engine/math/Vector3.h"
#include "sheet/SheetSkinType.h"

namespace melodeck {

class DraggableMenuDecorator;
class DraggableMenuFigure;
class DraggableMenuNoteGroup;
class NoteObject;

// The figure library as an editing tool. A figure pulled up out of the library follows the
// pointer over the sheet, snaps into the measure under it, shows the pitch it would get and on
// release is written there, joins a chord, marks the note under it, or starts a tie or slur. A
// tap on a figure makes it the Insert tool: its ghost follows the mouse and every tap on a measure
// inserts it, until Escape, a second tap on the figure or a tap on empty sheet space.
class MenuFigureStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingMenuFigure(State thisState);
  State ProcessState_DraggingMenuNote(State thisState);
  State ProcessState_DraggingMenuDecorator(State thisState);
  State ProcessState_Insert(State thisState);

 private:
  // Where a dragged group lands: the snapped position when a measure is under it (the hover
  // record is then filled), else the pointer's place plus the drag offset.
  [[nodiscard]] bool CalcHoverData_DraggableNoteGroup(State thisState, DraggableMenuNoteGroup& group, engine::Vector3& position);
  [[nodiscard]] bool CalcHoverData_DraggableDecorator(State thisState, const DraggableMenuDecorator& decorator,
                                                      engine::Vector3& position);
  void MoveDraggableNoteGroup(DraggableMenuNoteGroup& group, bool hasHover, engine::Vector3 position);
  void MoveDraggableDecorator(DraggableMenuDecorator& decorator, engine::Vector3 position);
  [[nodiscard]] bool ShouldSkinDraggedNotes(const NoteObject& firstNote, bool hasHover) const;
  void SkinDraggedNotes(DraggableMenuNoteGroup& group, bool hasHover);
  void EnsureOverlayCamera() const;
  [[nodiscard]] bool ShouldInsert(bool hasHover) const;
  // Shows the Insert tool's ghost only where a mouse points at the sheet.
  bool ShowOrHideFigureToInsert(DraggableMenuFigure& ghost) const;
  State EndDrag() const;

  // Writing (MenuFigureStatesInsertion.cpp).
  void InsertDraggedNotes(DraggableMenuNoteGroup& group);
  State InsertDraggedDecoratorOrStartConnection(const DraggableMenuDecorator& decorator);
  State StartConnection(NoteObject& target);
  void ApplyAccidental(const DraggableMenuDecorator& decorator, const NoteObject& target);
  void ApplyDot(const NoteObject& target);

  bool isEscDown = false;
  SheetSkinType lastSkinType = SheetSkinType::Large;
};

}  // namespace melodeck
