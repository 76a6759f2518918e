/*
 * Rewrites the measure indexes of recorded changes after measures have moved, in two passes:
 * entries that move are first parked on placeholder indexes, then sent to their targets.
 */
#include "score/StaffEditing.h"

#include <vector>

namespace melodeck::staff_editing {

void RenumberMeasureChanges(MeasuresChanges& changes, const std::function<std::optional<int>(int)>& newIndexOf) {
  const std::vector<MeasureChange> entries = changes.CalculateMeasureChanges();
  struct Move {
    MeasureChange parked;
    int target;
  };
  std::vector<Move> moves;
  // Counts down from far below zero, so placeholders differ from one another and from real measure
  // indexes.
  int parking = -1000000;
  for (const MeasureChange& entry : entries) {
    if (entry.ChangeType == MeasureChangeType::Delete) continue;
    const std::optional<int> target = newIndexOf(entry.MeasureIndex);
    if (!target) {
      changes.RemoveMeasureChange(entry);
    } else if (*target != entry.MeasureIndex) {
      // Parked first so that no move lands on an entry that has not moved yet.
      MeasureChange parked(parking--, entry.ChangeType);
      changes.ModifyMeasureChange(entry, parked.MeasureIndex, parked.ChangeType);
      moves.push_back({parked, *target});
    }
  }
  for (const Move& move : moves) changes.ModifyMeasureChange(move.parked, move.target, move.parked.ChangeType);
}

}  // namespace melodeck::staff_editing
