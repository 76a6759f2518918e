/*
 * Keeps a staff's selection in nested ordered maps, from measure to note position to index in
 * chord, and logs the outcome of note and measure operations. Selecting and deselecting keep a
 * chord in one of two forms: a single -1 entry when it is whole, or separate member entries when
 * it is partly selected, switching between them as members come and go. The walks hold no map
 * iterators between steps; they look up the successor of the last key, relying on the maps' sorted
 * order.
 */
#include "sheet/selections/StaffSelections.h"

#include "sheet/selections/SteppedSeqSource.h"

namespace melodeck {

// Returns the result it was given so that each exit can log and return in one statement. Calls
// that change nothing are logged as None, so readers of the log must expect such entries.
NoteSelectionChangeResult StaffSelections::Log(const NoteIndex& noteIndex, NoteSelectionChangeResult result) {
  NoteSelectionsChanges.push_back({noteIndex, result});
  return result;
}

NoteSelectionChangeResult StaffSelections::SelectNote(const Staff& staff, const NoteIndex& noteIndex) {
  const int m = noteIndex.MeasureIndex;
  const int n = noteIndex.NoteIndexInMeasure;
  const int k = noteIndex.IndexInChord;
  auto measureIt = selections_.find(m);
  if (measureIt == selections_.end()) {
    // The index operators create the missing measure and note levels on the way.
    selections_[m][n][k] = noteIndex;
    return Log(noteIndex, NoteSelectionChangeResult::NoteAndMeasureSelected);
  }
  MeasureEntries& notes = measureIt->second;
  auto noteIt = notes.find(n);
  if (noteIt == notes.end()) {
    notes[n][k] = noteIndex;
    return Log(noteIndex, NoteSelectionChangeResult::NoteSelected);
  }
  ChordEntries& entries = noteIt->second;
  if (entries.contains(k)) return Log(noteIndex, NoteSelectionChangeResult::None);
  const NoteIndex whole(m, n, -1);
  if (k == -1) {
    // Selecting the whole note replaces its member entries, since -1 must stand alone.
    entries.clear();
    entries[-1] = whole;
    return Log(whole, NoteSelectionChangeResult::NoteSelected);
  }
  // The member is already covered by the whole chord. Adding it would break the rule that -1
  // stands alone.
  if (entries.contains(-1)) return Log(noteIndex, NoteSelectionChangeResult::None);

  const size_t memberCount = staff[whole]->ChordNotes.size();
  entries[k] = noteIndex;
  // The keys are distinct, so comparing counts is enough to see that the chord is complete. In a
  // chord of three with members 0 and 2 selected, adding 1 makes three entries; they collapse into
  // one -1 entry, and the log gets the index of the whole chord instead of the member's.
  if (entries.size() == memberCount) {
    entries.clear();
    entries[-1] = whole;
    return Log(whole, NoteSelectionChangeResult::NoteAndChordSelected);
  }
  return Log(noteIndex, NoteSelectionChangeResult::NoteSelected);
}

NoteSelectionChangeResult StaffSelections::DeselectNote(const Staff& staff, const NoteIndex& noteIndex) {
  const int m = noteIndex.MeasureIndex;
  const int n = noteIndex.NoteIndexInMeasure;
  const int k = noteIndex.IndexInChord;
  auto measureIt = selections_.find(m);
  if (measureIt == selections_.end()) return Log(noteIndex, NoteSelectionChangeResult::None);
  MeasureEntries& notes = measureIt->second;
  auto noteIt = notes.find(n);
  if (noteIt == notes.end()) return Log(noteIndex, NoteSelectionChangeResult::None);
  ChordEntries& entries = noteIt->second;

  const bool removed = entries.erase(k) > 0;
  // Other members of the chord are still selected, so the note and its measure keep their places
  // in the maps.
  if (removed && !entries.empty()) return Log(noteIndex, NoteSelectionChangeResult::NoteDeselected);
  // A member was asked for but has no entry of its own. If the chord is selected whole, the -1
  // entry is split into entries for the remaining members: deselecting 1 in a chord of three
  // leaves 0 and 2. Otherwise nothing changes.
  if (!removed && k != -1) {
    const Note* note = entries.contains(-1) ? staff[NoteIndex(m, n, -1)].get() : nullptr;
    if (note && note->IsChord()) {
      entries.clear();
      const int memberCount = static_cast<int>(note->ChordNotes.size());
      for (int member = 0; member < memberCount; ++member) {
        if (member != k) entries[member] = NoteIndex(m, n, member);
      }
      return Log(noteIndex, NoteSelectionChangeResult::NoteAndChordDeselected);
    }
    return Log(noteIndex, NoteSelectionChangeResult::None);
  }

  // Reached when the last entry of the note was removed, or when the whole note is deselected
  // while only members were stored; in that case all its members go at once. The measure must
  // follow when it becomes empty, because a measure counts as selected as soon as its key exists.
  notes.erase(noteIt);
  if (notes.empty()) {
    selections_.erase(measureIt);
    return Log(noteIndex, NoteSelectionChangeResult::NoteAndMeasureDeselected);
  }
  return Log(noteIndex, NoteSelectionChangeResult::NoteDeselected);
}

void StaffSelections::SelectMeasure(const Staff& staff, int measureIndex) {
  const int noteCount = staff[measureIndex]->Count();
  // Creates the measure's key even when the measure has no notes. Such a measure then counts as
  // selected, while the walks over notes find nothing in it.
  MeasureEntries& notes = selections_[measureIndex];
  MeasureSelectionsChanges.push_back({measureIndex, MeasureSelectionChangeResult::MeasureSelected});
  for (int n = 0; n < noteCount; ++n) {
    ChordEntries& entries = notes[n];
    // Clearing first removes single members, so that a partly selected chord becomes whole. None
    // of this goes to the note log; the measure entry above stands for all the notes.
    entries.clear();
    entries[-1] = NoteIndex(measureIndex, n, -1);
  }
}

void StaffSelections::DeselectMeasure(int measureIndex) {
  MeasureSelectionsChanges.push_back({measureIndex, MeasureSelectionChangeResult::MeasureDeselected});
  // Drops every note of the measure together; a measure without a key is left as it is.
  selections_.erase(measureIndex);
}

// Adds one entry per measure to the measure log, in score order.
void StaffSelections::SelectAll(const Staff& staff) {
  const int measureCount = static_cast<int>(staff.Measures.size());
  for (int m = 0; m < measureCount; ++m) SelectMeasure(staff, m);
}

void StaffSelections::DeselectAll() { selections_.clear(); }

bool StaffSelections::IsNoteSelected(const NoteIndex& noteIndex) const {
  auto measureIt = selections_.find(noteIndex.MeasureIndex);
  if (measureIt == selections_.end()) return false;
  auto noteIt = measureIt->second.find(noteIndex.NoteIndexInMeasure);
  if (noteIt == measureIt->second.end()) return false;
  const ChordEntries& entries = noteIt->second;
  // The cover works in one direction: a member counts as selected through -1, but asking for -1 is
  // false while only members are stored.
  return entries.contains(noteIndex.IndexInChord) || (noteIndex.IndexInChord != -1 && entries.contains(-1));
}

// Looks for the exact key, so a member of a chord selected whole gives false here and true in
// IsNoteSelected.
bool StaffSelections::IsNoteDirectlySelected(const NoteIndex& noteIndex) const {
  auto measureIt = selections_.find(noteIndex.MeasureIndex);
  if (measureIt == selections_.end()) return false;
  auto noteIt = measureIt->second.find(noteIndex.NoteIndexInMeasure);
  return noteIt != measureIt->second.end() && noteIt->second.contains(noteIndex.IndexInChord);
}

// Goes by the measure and note of the previous index and ignores its index in chord; the previous
// note need not be in the map any more. With notes 3, 5 and 8 selected in measure 2, the successor
// of note 5 is 8, and after 8 the search moves to the next selected measure. The result points
// into the map, so it is valid only until that entry is erased.
const NoteIndex* StaffSelections::FirstEntryOfNextNote(const NoteIndex* previous) const {
  auto measureIt = previous ? selections_.lower_bound(previous->MeasureIndex) : selections_.begin();
  for (; measureIt != selections_.end(); ++measureIt) {
    const MeasureEntries& notes = measureIt->second;
    const bool sameMeasure = previous && measureIt->first == previous->MeasureIndex;
    for (auto noteIt = sameMeasure ? notes.upper_bound(previous->NoteIndexInMeasure) : notes.begin();
         noteIt != notes.end(); ++noteIt) {
      if (!noteIt->second.empty()) return &noteIt->second.begin()->second;
    }
  }
  return nullptr;
}

// Tries the remaining members of the same note before moving on. With members 0 and 2 stored, 0
// leads to 2, and 2 leads to the next note. If the chord becomes whole after 0 was given, -1 is
// not greater than 0, so the walk goes on to the next note.
const NoteIndex* StaffSelections::NextEntry(const NoteIndex* previous) const {
  if (previous) {
    auto measureIt = selections_.find(previous->MeasureIndex);
    if (measureIt != selections_.end()) {
      auto noteIt = measureIt->second.find(previous->NoteIndexInMeasure);
      if (noteIt != measureIt->second.end()) {
        auto entryIt = noteIt->second.upper_bound(previous->IndexInChord);
        if (entryIt != noteIt->second.end()) return &entryIt->second;
      }
    }
  }
  return FirstEntryOfNextNote(previous);
}

Functional::Seq<int> StaffSelections::IterateSelectedMeasureIndexes() const {
  return SteppedSeqSource<int>::MakeSeq([this](const int* previous) -> std::optional<int> {
    auto it = previous ? selections_.upper_bound(*previous) : selections_.begin();
    if (it == selections_.end()) return std::nullopt;
    return it->first;
  });
}

Functional::Seq<NoteIndex> StaffSelections::IterateSelectedNoteIndexes() const {
  return SteppedSeqSource<NoteIndex>::MakeSeq([this](const NoteIndex* previous) -> std::optional<NoteIndex> {
    const NoteIndex* entry = FirstEntryOfNextNote(previous);
    if (!entry) return std::nullopt;
    // This index need not be a stored entry, as only members may be selected. The next step still
    // works, because it uses the measure and note alone.
    return NoteIndex(entry->MeasureIndex, entry->NoteIndexInMeasure, -1);
  });
}

Functional::Seq<NoteIndex> StaffSelections::IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords() const {
  return SteppedSeqSource<NoteIndex>::MakeSeq([this](const NoteIndex* previous) -> std::optional<NoteIndex> {
    // -1 is the smallest key, so a note selected whole has it first.
    for (const NoteIndex* entry = FirstEntryOfNextNote(previous); entry; entry = FirstEntryOfNextNote(entry)) {
      // Only the first entry of each note has to be tested; a note with member entries is passed
      // over by the loop.
      if (entry->IndexInChord == -1) return *entry;
    }
    return std::nullopt;
  });
}

Functional::Seq<NoteIndex> StaffSelections::IterateSelectedNoteIndexesIncludingNotesInChords() const {
  return SteppedSeqSource<NoteIndex>::MakeSeq([this](const NoteIndex* previous) -> std::optional<NoteIndex> {
    const NoteIndex* entry = NextEntry(previous);
    if (!entry) return std::nullopt;
    return *entry;
  });
}

}  // namespace melodeck
