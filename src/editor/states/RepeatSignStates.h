#pragma once

#include <string>

#include "editor/states/StateController.h"
#include "engine/core/Ref.h"

namespace melodeck {

class RepeatSignObject;

// A press on a repeat sign shows a highlighted copy of it; dragging the copy to another bar moves
// the sign there when the section stays valid; a tap in Delete removes the whole section.
class RepeatSignStates : public StateController {
 public:
  // The section bounds of the sign being dragged.
  struct RepeatSignValues {
    int NextRepeatSignMeasureIndex = 0;
    int RepeatSectionNumberMeasureIndex = 0;
    int PreviousRepeatSignMeasureIndex = 0;
  };

  using StateController::StateController;

  State ProcessInput_PressingSheetRepeatSign(State thisState);
  State ProcessState_DraggingRepeatSign(State thisState);
  void GetUserActionsStateAsString(std::string& sb) const;

  [[nodiscard]] RepeatSignObject* Highlight() const { return repeatSignHighlightObj.get(); }

 private:
  void Release(State thisState);
  State StartDrag(const RepeatSignObject& sign);
  State EndDrag(int result, int destination, const RepeatSignObject& sign);
  void DestroyHighlight();
  void CommitKeepingSelection();

  engine::Ref<RepeatSignObject> repeatSignHighlightObj;
  RepeatSignValues repeatSignValues;
};

}  // namespace melodeck
