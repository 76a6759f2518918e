#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/states/StateController.h"
#include "engine/core/Ref.h"
#include "score/GlobalNoteIndex.h"

namespace melodeck {

class DecoratorObject;
class Note;

// The second move of a tie or slur: while the pointer moves from the first note, an arc previews
// the connection to the note under it (with the mouse), and a release on a second note of the same
// staff places a tie or a slur, asking which one when two notes of one pitch are apart.
class TieOrSlurStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessState_DraggingConnection(State thisState);
  // Abandons the connection being drawn: nothing is placed.
  void CancelTieOrSlurInsertion();
  void GetUserActionsStateAsString(std::string& sb) const;

  [[nodiscard]] bool HasPreview() const { return temporaryTieOrSlurWhenAddingConnection.has_value(); }
  [[nodiscard]] const std::vector<engine::Ref<DecoratorObject>>& Preview() const;

 private:
  void UpdatePreview(bool hasHover, bool changed, bool valid, const GlobalNoteIndex& hovered);
  State Place(bool hasHover);
  void NormalPlacement(const Note& startNote, const Note& endNote, int staff, const NoteIndex& first, const NoteIndex& second);
  void RhythmicPlacement(const Note& startNote, int staff, const NoteIndex& first, const NoteIndex& second);
  void PlaceSlurOrTie(int staff, const NoteIndex& first, const NoteIndex& second, bool isTie, bool doFinishAction);
  void DeleteTemporaryTieOrSlur();
  void RemovePreview();
  State StopAddingConnection(bool placedSomething);
  void HideInsertConnectionNotification(bool placedSomething);
  void SetDraggedFigureActive(bool active) const;

  bool pressedMenuFigureWhenAddingConnection = false;
  std::optional<std::vector<engine::Ref<DecoratorObject>>> temporaryTieOrSlurWhenAddingConnection;
};

}  // namespace melodeck
