/*
 * Stores a list of structural edits to a score and plays it backward or forward. The factory first
 * detaches the list from its caller by copying the records' data. Undo and Redo hand the list to
 * ApplyChanges, which runs it through Apply one record at a time and updates the score's staff
 * list at the end. Apply picks its branch by the run-time kind of the info, and the helpers check
 * an index before they use it. The stored indexes fit only the state each direction starts from,
 * so Undo and Redo have to alternate.
 */
#include "editing/PartOrStaffChangesHistoryNode.h"

#include <stdexcept>
#include <string>

#include "score/Score.h"

namespace melodeck {

namespace {

using Change = PartOrStaffChange;
using Info = PartOrStaffChange::BaseChangeInfo;

// Null stays null here; a record without its object fails only when InsertCopy is asked to insert
// it.
template <typename T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& object) {
  return object ? std::make_shared<T>(*object) : nullptr;
}

// A copy of the change's data that shares nothing with the caller's records.
std::shared_ptr<Info> CopyInfo(const std::shared_ptr<Info>& info) {
  if (!info) return nullptr;
  // The data arrives through a base pointer, so dynamic_cast has to find its kind before it can be
  // rebuilt as that kind. A new kind needs a branch here and another in Apply.
  if (auto* a = dynamic_cast<const Change::AddInfo<Part>*>(info.get())) return std::make_shared<Change::AddInfo<Part>>(CopyOf(a->New));
  if (auto* a = dynamic_cast<const Change::AddInfo<Staff>*>(info.get())) return std::make_shared<Change::AddInfo<Staff>>(CopyOf(a->New));
  if (auto* d = dynamic_cast<const Change::DeleteInfo<Part>*>(info.get())) return std::make_shared<Change::DeleteInfo<Part>>(CopyOf(d->Old));
  if (auto* d = dynamic_cast<const Change::DeleteInfo<Staff>*>(info.get())) return std::make_shared<Change::DeleteInfo<Staff>>(CopyOf(d->Old));
  if (auto* c = dynamic_cast<const Change::ChangeInstrumentInfo*>(info.get())) return std::make_shared<Change::ChangeInstrumentInfo>(*c);
  if (auto* r = dynamic_cast<const Change::RenameInfo*>(info.get())) return std::make_shared<Change::RenameInfo>(*r);
  if (auto* r = dynamic_cast<const Change::ReorderInfo<Part>*>(info.get())) return std::make_shared<Change::ReorderInfo<Part>>(*r);
  if (auto* r = dynamic_cast<const Change::ReorderInfo<Staff>*>(info.get())) return std::make_shared<Change::ReorderInfo<Staff>>(*r);
  // A kind without a branch above keeps the caller's object; Apply passes over such a kind and
  // leaves the score as it is.
  return info;
}

template <typename T>
void CheckIndex(const std::vector<T>& list, int index, bool isInsertion, const char* what) {
  // An insertion may also name the place behind the last entry: a list of 3 takes 0..3 for
  // inserting, but 0..2 for reading or removing.
  const size_t limit = list.size() + (isInsertion ? 1 : 0);
  if (index < 0 || static_cast<size_t>(index) >= limit) {
    // The limit becomes signed before the subtraction, so an empty list reports "outside 0..-1"
    // and not a huge wrapped number.
    throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " outside 0.." +
                            std::to_string(static_cast<long>(limit) - 1));
  }
}

template <typename T>
void InsertCopy(std::vector<std::shared_ptr<T>>& list, int index, const std::shared_ptr<T>& object, const char* what) {
  if (!object) throw std::invalid_argument(std::string("No ") + what + " to insert");
  CheckIndex(list, index, true, what);
  // The list gets a new object, so the score and the record do not share one part or staff.
  list.insert(list.begin() + index, std::make_shared<T>(*object));
}

template <typename T>
void RemoveAt(std::vector<std::shared_ptr<T>>& list, int index, const char* what) {
  CheckIndex(list, index, false, what);
  list.erase(list.begin() + index);
}

// Copies the entry at `from`, removes it and inserts the copy at `to`.
template <typename T>
void Move(std::vector<std::shared_ptr<T>>& list, int from, int to, const char* what) {
  CheckIndex(list, from, false, what);
  auto copy = std::make_shared<T>(*list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  // `to` counts in the list without the moved entry: in A B C D, moving 0 to 2 leaves B C D and
  // gives B C A D; moving 2 to 0 restores A B C D.
  CheckIndex(list, to, true, what);
  list.insert(list.begin() + to, std::move(copy));
}

Part& PartAt(Score& score, int index) {
  CheckIndex(score.Parts, index, false, "Part");
  return *score.Parts[static_cast<size_t>(index)];
}

}  // namespace

std::shared_ptr<PartOrStaffChangesHistoryNode> PartOrStaffChangesHistoryNode::GeneratePartOrStaffChangesHistoryNode(
    const std::vector<PartOrStaffChange>& changes) {
  auto node = std::make_shared<PartOrStaffChangesHistoryNode>();
  node->changes.reserve(changes.size());
  for (const PartOrStaffChange& change : changes) {
    PartOrStaffChange& copy = node->changes.emplace_back(change);
    // The line above copied just the pointer to the data; this one ends the sharing with the
    // caller.
    copy.ChangeInfo = CopyInfo(change.ChangeInfo);
  }
  return node;
}

void PartOrStaffChangesHistoryNode::Undo(Score& score) { ApplyChanges(score, changes, true); }

void PartOrStaffChangesHistoryNode::Redo(Score& score) { ApplyChanges(score, changes, false); }

void PartOrStaffChangesHistoryNode::ApplyChanges(Score& score, const std::vector<PartOrStaffChange>& changes,
                                                 bool areReversedChanges) {
  if (areReversedChanges) {
    // Later records count on the earlier ones being in place. With X in the score, adding A at 0
    // and B at 1 gives A B X; undoing backward removes 1, then 0, and leaves X, while forward
    // order would remove A, then X.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) Apply(score, *it, true);
  } else {
    for (const PartOrStaffChange& change : changes) Apply(score, change, false);
  }
  score.UpdateAllStavesList();
}

void PartOrStaffChangesHistoryNode::Apply(Score& score, const PartOrStaffChange& change, bool isReversed) {
  const Info* info = change.ChangeInfo.get();
  if (info == nullptr) return;
  const int partIndex = change.PartIndex;
  const int staffIndex = change.StaffIndexInPart;

  if (auto* add = dynamic_cast<const Change::AddInfo<Part>*>(info)) {
    if (isReversed) RemoveAt(score.Parts, partIndex, "Part");
    else InsertCopy(score.Parts, partIndex, add->New, "Part");
  } else if (auto* removed = dynamic_cast<const Change::DeleteInfo<Part>*>(info)) {
    if (isReversed) InsertCopy(score.Parts, partIndex, removed->Old, "Part");
    else RemoveAt(score.Parts, partIndex, "Part");
  } else if (auto* instrument = dynamic_cast<const Change::ChangeInstrumentInfo*>(info)) {
    // A change of instrument carries both names as well, so undoing it brings all three values
    // back together.
    Part& part = PartAt(score, partIndex);
    part.Name = isReversed ? instrument->OldCompleteName : instrument->NewCompleteName;
    part.AbbreviatedName = isReversed ? instrument->OldAbbreviatedName : instrument->NewAbbreviatedName;
    part.Instrument = isReversed ? instrument->OldInstrument : instrument->NewInstrument;
  } else if (auto* rename = dynamic_cast<const Change::RenameInfo*>(info)) {
    Part& part = PartAt(score, partIndex);
    part.Name = isReversed ? rename->OldCompleteName : rename->NewCompleteName;
    part.AbbreviatedName = isReversed ? rename->OldAbbreviatedName : rename->NewAbbreviatedName;
  } else if (auto* reorder = dynamic_cast<const Change::ReorderInfo<Part>*>(info)) {
    // The entry now stands at NewIndex, so the way back swaps source and target.
    if (isReversed) Move(score.Parts, reorder->NewIndex, partIndex, "Part");
    else Move(score.Parts, partIndex, reorder->NewIndex, "Part");
  } else if (auto* addStaff = dynamic_cast<const Change::AddInfo<Staff>*>(info)) {
    std::vector<StaffPtr>& staves = PartAt(score, partIndex).Staves;
    if (isReversed) RemoveAt(staves, staffIndex, "Staff");
    else InsertCopy(staves, staffIndex, addStaff->New, "Staff");
  } else if (auto* removedStaff = dynamic_cast<const Change::DeleteInfo<Staff>*>(info)) {
    std::vector<StaffPtr>& staves = PartAt(score, partIndex).Staves;
    if (isReversed) InsertCopy(staves, staffIndex, removedStaff->Old, "Staff");
    else RemoveAt(staves, staffIndex, "Staff");
  } else if (auto* reorderStaff = dynamic_cast<const Change::ReorderInfo<Staff>*>(info)) {
    std::vector<StaffPtr>& staves = PartAt(score, partIndex).Staves;
    if (isReversed) Move(staves, reorderStaff->NewIndex, staffIndex, "Staff");
    else Move(staves, staffIndex, reorderStaff->NewIndex, "Staff");
  }
}

}  // namespace melodeck
