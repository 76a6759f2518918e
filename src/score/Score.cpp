/*
 * Holds a score's parts and gives access to their staves through one flat numbering across all
 * parts. AllStaves is that flat list: it shares the staff pointers of Parts and must be rebuilt
 * with UpdateAllStavesList whenever parts or their staves are added, removed or reordered. Change
 * tracking lives in the staves, and the methods here only gather it, one entry per staff in
 * AllStaves order. CreateChangesByMeasureIndex then turns such per-staff lists into rows by
 * measure.
 */
#include "score/Score.h"

#include <cstdint>
#include <functional>

#include "score/ArgumentOutOfRangeException.h"
#include "score/PartInstrumentTypeExtensions.h"

namespace melodeck {

Score::Score(std::vector<PartPtr> parts) : Parts(std::move(parts)) { UpdateAllStavesList(); }

Score::Score(const Score& other)
    : Title(other.Title), Author(other.Author), HexColor(other.HexColor), Parts(Part::CopyParts(other.Parts)) {
  // The list has to be built from the copied parts; taking over the other score's AllStaves would
  // point at its staves instead.
  UpdateAllStavesList();
}

void Score::CopyReferencesFromDiscardableScore(const Score& score) {
  Title = score.Title;
  Author = score.Author;
  HexColor = score.HexColor;
  // Shares the parts instead of copying them, so an edit through either score would show in both.
  // The source should be dropped afterwards.
  Parts = score.Parts;
  UpdateAllStavesList();
}

ScorePtr Score::GetInitializedScore() {
  auto part = std::make_shared<Part>();
  part->Instrument = PartInstrumentType::AcousticGrandPiano;
  part->Name = PartInstrumentTypeExtensions::ToLocalizedName(part->Instrument);
  // The new score gets a single default staff, not the set that ToStavesInfo would give for the
  // instrument.
  part->Staves.push_back(std::make_shared<Staff>());
  return std::make_shared<Score>(std::vector<PartPtr>{part});
}

void Score::UpdateAllStavesList() {
  AllStaves.clear();
  for (const PartPtr& part : Parts) {
    // A null part adds no staves, which matches the count of 0 it gets in CreateStaffIndex.
    if (!part) continue;
    AllStaves.insert(AllStaves.end(), part->Staves.begin(), part->Staves.end());
  }
}

// Takes each part's staff count off the index until the rest fits. With parts of 2, 1 and 2
// staves, index 3 leaves 1, then 0, and gives part 2, staff 0. A negative index or one past the
// last staff throws.
StaffIndex Score::CreateStaffIndex(int staffIndexInScore) const {
  if (staffIndexInScore >= 0) {
    int remaining = staffIndexInScore;
    for (size_t p = 0; p < Parts.size(); ++p) {
      const int count = Parts[p] ? static_cast<int>(Parts[p]->Staves.size()) : 0;
      if (remaining < count) return StaffIndex(static_cast<int>(p), remaining);
      remaining -= count;
    }
  }
  throw ArgumentOutOfRangeException("ERROR: Invalid index " + std::to_string(staffIndexInScore));
}

// The reverse of CreateStaffIndex: part 2, staff 0 in the same example gives 2 + 1 + 0 = 3. The
// staff number within the part is added unchecked.
int Score::FindStaffIndexInScore(const StaffIndex& staffIndex) const {
  int index = 0;
  for (int p = 0; p < staffIndex.PartIndex && p < static_cast<int>(Parts.size()); ++p) {
    index += static_cast<int>(Parts[static_cast<size_t>(p)]->Staves.size());
  }
  return index + staffIndex.StaffIndexInPart;
}

int Score::GetFirstVisibleStaffIndex() const {
  int index = 0;
  for (const PartPtr& part : Parts) {
    // Visibility belongs to the part, so the result is the flat index of its first staff: 2 when a
    // hidden part of two staves comes first, -1 when no part is visible.
    if (part->IsVisible) return index;
    index += static_cast<int>(part->Staves.size());
  }
  return -1;
}

bool Score::IsStaffVisible(int staffIndex) const {
  // An invalid index throws from CreateStaffIndex before Parts is touched.
  return Parts[static_cast<size_t>(CreateStaffIndex(staffIndex).PartIndex)]->IsVisible;
}

bool Score::IsNoteIndexValid(const GlobalNoteIndex& noteIndex) const {
  // The staff index must be checked first, as the staff itself then judges the measure and note.
  if (noteIndex.StaffIndexInScore < 0 || noteIndex.StaffIndexInScore >= static_cast<int>(AllStaves.size())) return false;
  return AllStaves[static_cast<size_t>(noteIndex.StaffIndexInScore)]->IsNoteIndexValid(noteIndex.NoteIndexStruct());
}

void Score::ClearChanges() {
  for (const StaffPtr& staff : AllStaves) staff->Changes().Clear();
}

void Score::BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType changeType) {
  for (const StaffPtr& staff : AllStaves) staff->Changes().BlockMeasureChangesThatAlreadyHadChangeType(changeType);
}

std::vector<std::vector<MeasureChange>> Score::CalculateMeasureChanges() {
  std::vector<std::vector<MeasureChange>> result;
  // A staff without changes still adds its entry, so the outer index stays the staff index.
  for (const StaffPtr& staff : AllStaves) result.push_back(staff->Changes().CalculateMeasureChanges());
  return result;
}

std::vector<std::vector<int>> Score::CalculateChangedMeasureIndexes() {
  std::vector<std::vector<int>> result;
  for (const StaffPtr& staff : AllStaves) result.push_back(staff->Changes().CalculateChangedMeasureIndexes());
  return result;
}

std::vector<std::vector<NoteIndex>> Score::CalculateLegacyChangedNoteIndexes() const {
  std::vector<std::vector<NoteIndex>> result;
  for (const StaffPtr& staff : AllStaves) result.push_back(staff->Changes().LegacyChangedNoteIndexes);
  return result;
}

std::vector<std::vector<int>> Score::CalculateLegacyChangedMeasureIndexes() const {
  std::vector<std::vector<int>> result;
  for (const StaffPtr& staff : AllStaves) result.push_back(staff->Changes().LegacyChangedMeasureIndexes);
  return result;
}

// Merges the per-staff lists into one row per measure, with one column per staff. Each list must
// be in ascending measure order, as only its next unread entry is looked at. Changes at measures 1
// and 4 on staff 0 and at 4 on staff 1 give two rows: measure 1 with Nothing for staff 1, then
// measure 4 with both.
std::vector<std::vector<MeasureChange>> Score::CreateChangesByMeasureIndex(
    const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff) {
  std::vector<std::vector<MeasureChange>> rows;
  std::vector<size_t> read(measureChangesPerStaff.size(), 0);
  while (true) {
    bool any = false;
    int smallest = 0;
    for (size_t s = 0; s < measureChangesPerStaff.size(); ++s) {
      if (read[s] >= measureChangesPerStaff[s].size()) continue;
      const int index = measureChangesPerStaff[s][read[s]].MeasureIndex;
      if (!any || index < smallest) smallest = index;
      any = true;
    }
    if (!any) break;
    std::vector<MeasureChange> row;
    for (size_t s = 0; s < measureChangesPerStaff.size(); ++s) {
      if (read[s] < measureChangesPerStaff[s].size() && measureChangesPerStaff[s][read[s]].MeasureIndex == smallest) {
        // Advances only the staves that matched. At least one does in each round, so the loop
        // ends.
        row.push_back(measureChangesPerStaff[s][read[s]++]);
      } else {
        // The filler carries the row's measure, so every column of a row names the same
        // MeasureIndex.
        row.emplace_back(smallest, MeasureChangeType::Nothing);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Compares the staves part by part, then title and author. HexColor and the parts' names,
// instruments and switches do not count, so scores that differ only there are equal.
bool Score::operator==(const Score& other) const {
  if (Parts.size() != other.Parts.size()) return false;
  for (size_t p = 0; p < Parts.size(); ++p) {
    const auto& a = Parts[p]->Staves;
    const auto& b = other.Parts[p]->Staves;
    if (a.size() != b.size()) return false;
    for (size_t s = 0; s < a.size(); ++s) {
      if (!(*a[s] == *b[s])) return false;
    }
  }
  return Title == other.Title && Author == other.Author;
}

int Score::GetHashCode() const {
  auto hashOf = [](const std::optional<std::string>& s) {
    return s ? static_cast<uint32_t>(std::hash<std::string>{}(*s)) : 0u;
  };
  const uint32_t k = 92821u;
  const auto parts = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Parts));
  return static_cast<int>(parts * k * k + hashOf(Title) * k + hashOf(Author) + 25803449u * k);
}

std::string Score::ToStringButNotReally() const {
  std::string text = "Title: " + Title.value_or("") + "\nAuthor: " + Author.value_or("") + ".\n";
  for (size_t i = 0; i < Parts.size(); ++i) {
    text += "\nPart " + std::to_string(i) + " ===========================================\n\n";
    text += Parts[i] ? Parts[i]->ToString() : "null";
  }
  return text + "\n====================================================\n";
}

}  // namespace melodeck
