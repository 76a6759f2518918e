#pragma once

namespace melodeck {

class Score;

// One step of the undo history. A step is applied to a score given to it, so the same step
// brings both the live score and the history's shadow score from one state to the other.
class IUndoHistoryNode {
 public:
  virtual ~IUndoHistoryNode() = default;
  virtual void Undo(Score& score) = 0;
  virtual void Redo(Score& score) = 0;
};

}  // namespace melodeck
