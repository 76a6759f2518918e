#pragma once

#include "editor/states/StateController.h"
#include "engine/core/Ref.h"
#include "score/GlobalNoteIndex.h"

namespace melodeck {

class PlayingMarker;

// While the score plays or is paused, its start and end markers can be dragged to other notes: a
// copy follows the pointer and snaps to the notes of the measure under it; on release the played
// range changes, or the playback restarts when its position would lie outside the new range.
class PlayMarkerStates : public StateController {
 public:
  using StateController::StateController;

  State ProcessInput_PressingSheetPlayMarker(State thisState);
  State ProcessState_DraggingPlayMarker(State thisState);

 private:
  State StartDrag(const PlayingMarker& marker);
  void EndDrag(const PlayingMarker& marker);
  void RestartPlayOnMarkerDrag(const GlobalNoteIndex& startNote, const GlobalNoteIndex& endNote);
  State CleanUp();

  engine::Ref<PlayingMarker> playingMarker_Drag;
};

}  // namespace melodeck
