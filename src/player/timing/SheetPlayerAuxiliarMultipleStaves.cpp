/*
 * Starts timing runs and takes requests to move within them. PlayScore hands out a run that shares
 * ownership of this object and writes its position here; the change methods leave flags or a
 * pending range that the run picks up at a later step.
 */
#include "player/timing/SheetPlayerAuxiliarMultipleStaves.h"

namespace melodeck {

// shared_from_this needs this object to be held by a shared_ptr already; otherwise it throws.
StaffTimingRun SheetPlayerAuxiliarMultipleStaves::PlayScore(ScorePtr score, int staffIndexInScore,
                                                            int startMeasureIndex, float startMeasureTime,
                                                            int endMeasureIndex, float endMeasureTime, Test isPlaying,
                                                            Test isLooping) {
  return StaffTimingRun(shared_from_this(), std::move(score), staffIndexInScore,
                        {startMeasureIndex, startMeasureTime, endMeasureIndex, endMeasureTime}, std::move(isPlaying),
                        std::move(isLooping));
}

// The index moves at once and the flag makes the run restart there. In a range from 2 to 5,
// advancing at 5 stays at 5 and plays that measure again.
void SheetPlayerAuxiliarMultipleStaves::ChangeMeasure(bool advance) {
  if (advance) {
    if (measureIndex < playingIndexes.EndMeasureIndex) ++measureIndex;
  } else if (measureIndex > playingIndexes.StartMeasureIndex) {
    --measureIndex;
  }
  forceChangePlayingMeasure = true;
}

void SheetPlayerAuxiliarMultipleStaves::ChangePlayingStartIndex(int startMeasureIndex, float startMeasureTime) {
  // The end is copied from the resolved range, so only the start moves.
  forceChangeMetaIndexes = PlayingIndexesMultipleStaves{startMeasureIndex, startMeasureTime,
                                                        playingIndexes.EndMeasureIndex, playingIndexes.EndMeasureTime};
}

void SheetPlayerAuxiliarMultipleStaves::ChangePlayingEndIndex(int endMeasureIndex, float endMeasureTime) {
  forceChangeMetaIndexes = PlayingIndexesMultipleStaves{playingIndexes.StartMeasureIndex,
                                                        playingIndexes.StartMeasureTime, endMeasureIndex,
                                                        endMeasureTime};
}

}  // namespace melodeck
