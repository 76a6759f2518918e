/*
 * Turns per-staff lists of measure changes into a step that can be undone and redone on a score.
 * The factory copies the affected measures from the states before and after the edit; Redo plays
 * the lists forward with the later copies, and Undo plays inverted lists with the earlier ones.
 * Both walk a staff's changes in list order, because each position counts on the changes before it
 * having been applied. Selection and cursor fields are left unset here.
 */
#include "editing/MeasureChangesHistoryNode.h"

#include <stdexcept>
#include <string>

#include "framework/UnknownEnumValueException.h"
#include "score/Score.h"

namespace melodeck {

namespace {

[[noreturn]] void ThrowUnknown(MeasureChangeType type) {
  throw UnknownEnumValueException("Unknown MeasureChangeType " + EnumName(type));
}

// The measure at a position of a staff; a position outside it throws naming both.
const MeasurePtr& MeasureAt(const Score& score, size_t staffIndex, int measureIndex) {
  const std::vector<MeasurePtr>& measures = score.AllStaves.at(staffIndex)->Measures;
  if (measureIndex < 0 || static_cast<size_t>(measureIndex) >= measures.size()) {
    throw std::out_of_range("No measure " + std::to_string(measureIndex) + " in staff " + std::to_string(staffIndex) +
                            " of " + std::to_string(measures.size()));
  }
  return measures[static_cast<size_t>(measureIndex)];
}

}  // namespace

std::shared_ptr<MeasureChangesHistoryNode> MeasureChangesHistoryNode::GenerateMeasureChangesHistoryNode(
    const Score& originalScore, const Score& newScore, const ChangesPerStaff& measureChangesPerStaff) {
  auto node = std::make_shared<MeasureChangesHistoryNode>();
  node->MeasureChanges = measureChangesPerStaff;
  node->OriginalMeasures.reserve(measureChangesPerStaff.size());
  node->NewMeasures.reserve(measureChangesPerStaff.size());
  for (size_t s = 0; s < measureChangesPerStaff.size(); ++s) {
    // A staff without changes still gets its empty lists, so index s means the same staff in the
    // changes and in both stores.
    std::vector<MeasurePtr>& before = node->OriginalMeasures.emplace_back();
    std::vector<MeasurePtr>& after = node->NewMeasures.emplace_back();
    // A change's index is a position after the edit; index + offset is the same position before it.
    int offset = 0;
    // Add at 2 followed by Change at 5 gives offset -1, so the Change pairs old measure 4 with new
    // measure 5. Delete at 3 followed by Change at 3 gives offset 1 and pairs old 4 with new 3.
    for (const MeasureChange& change : measureChangesPerStaff[s]) {
      switch (change.ChangeType) {
        case MeasureChangeType::Change:
        case MeasureChangeType::ChangePitchOnly:
          before.push_back(Measure::Copy(*MeasureAt(originalScore, s, change.MeasureIndex + offset)));
          after.push_back(Measure::Copy(*MeasureAt(newScore, s, change.MeasureIndex)));
          break;
        case MeasureChangeType::Add:
          after.push_back(Measure::Copy(*MeasureAt(newScore, s, change.MeasureIndex)));
          --offset;
          break;
        case MeasureChangeType::Delete:
          before.push_back(Measure::Copy(*MeasureAt(originalScore, s, change.MeasureIndex + offset)));
          ++offset;
          break;
        default: ThrowUnknown(change.ChangeType);
      }
    }
  }
  return node;
}

void MeasureChangesHistoryNode::Undo(Score& score) {
  // The inverse is built once, so an edit to MeasureChanges after the first Undo would not reach
  // it.
  if (!ReversedMeasureChanges) CalculateReverseMeasureChanges();
  ApplyChanges(score, *ReversedMeasureChanges, OriginalMeasures);
}

void MeasureChangesHistoryNode::Redo(Score& score) { ApplyChanges(score, MeasureChanges, NewMeasures); }

size_t MeasureChangesHistoryNode::StoredMeasureCount() const {
  size_t count = 0;
  for (const auto& list : OriginalMeasures) count += list.size();
  for (const auto& list : NewMeasures) count += list.size();
  return count;
}

// Swaps Add and Delete and moves each position from the new numbering to the old one, keeping the
// list order. Add at 2, Change at 5 becomes Delete at 2, Change at 4.
void MeasureChangesHistoryNode::CalculateReverseMeasureChanges() {
  ChangesPerStaff reversed;
  reversed.reserve(MeasureChanges.size());
  for (const std::vector<MeasureChange>& forward : MeasureChanges) {
    std::vector<MeasureChange>& list = reversed.emplace_back();
    list.reserve(forward.size());
    int offset = 0;
    for (const MeasureChange& change : forward) {
      MeasureChangeType type = change.ChangeType;
      if (type == MeasureChangeType::Add) type = MeasureChangeType::Delete;
      else if (type == MeasureChangeType::Delete) type = MeasureChangeType::Add;
      // The offset covers only the changes before this one, so it is updated after use.
      list.emplace_back(change.MeasureIndex + offset, type);
      if (change.ChangeType == MeasureChangeType::Add) --offset;
      else if (change.ChangeType == MeasureChangeType::Delete) ++offset;
    }
  }
  ReversedMeasureChanges = std::move(reversed);
}

void MeasureChangesHistoryNode::ApplyChanges(Score& score, const ChangesPerStaff& changes,
                                             const MeasuresPerStaff& postChangeMeasures) {
  for (size_t s = 0; s < changes.size(); ++s) {
    std::vector<MeasurePtr>& measures = score.AllStaves.at(s)->Measures;
    const std::vector<MeasurePtr>& stored = postChangeMeasures.at(s);
    // Counts the stored copies used so far. Change and Add take one and Delete takes none, which
    // matches how the factory filled the list for either direction.
    size_t k = 0;
    for (const MeasureChange& change : changes[s]) {
      const int index = change.MeasureIndex;
      switch (change.ChangeType) {
        case MeasureChangeType::Change:
        case MeasureChangeType::ChangePitchOnly:
          (void)MeasureAt(score, s, index);
          // MeasureAt is called just above for its range check, as operator[] makes none.
          measures[static_cast<size_t>(index)] = Measure::Copy(*stored.at(k++));
          break;
        case MeasureChangeType::Add:
          // An index equal to the size is valid and appends: a staff of 4 measures accepts Add at
          // 4 and throws at 5.
          if (index < 0 || static_cast<size_t>(index) > measures.size()) {
            throw std::out_of_range("Cannot insert measure " + std::to_string(index) + " into staff " +
                                    std::to_string(s) + " of " + std::to_string(measures.size()));
          }
          measures.insert(measures.begin() + index, Measure::Copy(*stored.at(k++)));
          break;
        case MeasureChangeType::Delete:
          (void)MeasureAt(score, s, index);
          measures.erase(measures.begin() + index);
          break;
        default: ThrowUnknown(change.ChangeType);
      }
    }
  }
}

}  // namespace melodeck
