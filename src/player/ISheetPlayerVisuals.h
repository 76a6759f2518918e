#pragma once

#include "player/timing/PlayingIndexesMultipleStaves.h"
#include "score/GlobalNoteIndex.h"

namespace melodeck {

// The playing cursor, the range markers and the pulse of played notes on the sheet; the sheet
// player calls these for notes of visible parts. Every operation may do nothing.
class ISheetPlayerVisuals {
 public:
  virtual ~ISheetPlayerVisuals() = default;
  // After every set-up of the player: make (once) and size the cursor and markers, all hidden.
  virtual void SetupPlayingMarkersAndStick() {}
  virtual void HideCursorAndMarkers() {}
  // A drawn note starts: it pulses and its face switches to its playing state.
  virtual void AnimatePlayedNote(int staffIndexInScore, int measureIndex, int noteIndexInMeasure) {}
  // The cursor goes to a note; `isPlaying` says whether the move is announced.
  virtual void MovePlayingStick(int staffIndexInScore, int measureIndex, int noteIndexInMeasure, bool isPlaying) {}
  virtual void PositionPlayingMarkers(const PlayingIndexesMultipleStaves& playingIndexes) {}
  virtual void MovePlayingStickStartEnd(const GlobalNoteIndex& start, const GlobalNoteIndex& end) {}
  // After a keyboard measure step: announce the position at that measure of the staff.
  virtual void KeyboardMeasureStep(int staffIndexInScore, int measureIndex) {}
  [[nodiscard]] virtual GlobalNoteIndex StartNoteIndex() const { return {}; }
  [[nodiscard]] virtual GlobalNoteIndex EndNoteIndex() const { return {}; }
};

}  // namespace melodeck
