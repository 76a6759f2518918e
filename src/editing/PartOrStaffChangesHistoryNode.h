#pragma once

#include <memory>
#include <vector>

#include "editing/IUndoHistoryNode.h"
#include "score/changes/PartOrStaffChange.h"

namespace melodeck {

// A history step of the score's structure: the list of part and staff changes of one edit, which
// the score has already applied when the step is recorded. Redo walks the list forward, Undo
// backward with each change inverted.
class PartOrStaffChangesHistoryNode : public IUndoHistoryNode {
 public:
  std::vector<PartOrStaffChange> changes;

  // The step keeps its own deep copies of every part and staff the changes carry.
  [[nodiscard]] static std::shared_ptr<PartOrStaffChangesHistoryNode> GeneratePartOrStaffChangesHistoryNode(
      const std::vector<PartOrStaffChange>& changes);

  void Undo(Score& score) override;
  void Redo(Score& score) override;

 private:
  static void ApplyChanges(Score& score, const std::vector<PartOrStaffChange>& changes, bool areReversedChanges);
  static void Apply(Score& score, const PartOrStaffChange& change, bool isReversed);
};

}  // namespace melodeck
