#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "functional/Seq.h"
#include "score/NoteIndex.h"
#include "score/Staff.h"
#include "sheet/selections/MeasureSelectionsChangeInStaff.h"
#include "sheet/selections/NoteSelectionsChangeInStaff.h"

namespace melodeck {

// The selection of one staff: whole notes, rests and chords, or single chord members, kept by
// measure, note position and index in chord (-1 for the whole entry). Each change appends to the
// staff's logs so that the highlights can follow exactly what changed.
class StaffSelections {
 public:
  // Index in chord to entry; holds either -1 alone or one or more member entries.
  using ChordEntries = std::map<int, NoteIndex>;
  // Note position to its entries; present only while it holds an entry.
  using MeasureEntries = std::map<int, ChordEntries>;
  using SelectionMap = std::map<int, MeasureEntries>;

  std::vector<NoteSelectionsChangeInStaff> NoteSelectionsChanges;
  std::vector<MeasureSelectionsChangeInStaff> MeasureSelectionsChanges;

  StaffSelections() = default;

  NoteSelectionChangeResult SelectNote(const Staff& staff, const NoteIndex& noteIndex);
  NoteSelectionChangeResult DeselectNote(const Staff& staff, const NoteIndex& noteIndex);
  // Selects every note of the measure whole; logged also when it was selected before.
  void SelectMeasure(const Staff& staff, int measureIndex);
  // Logged also when the measure had no selection.
  void DeselectMeasure(int measureIndex);
  void SelectAll(const Staff& staff);
  // Empties the selection without logging.
  void DeselectAll();

  [[nodiscard]] int NumOfSelectedMeasures() const { return static_cast<int>(selections_.size()); }
  [[nodiscard]] bool AreAnyMeasuresSelected() const { return !selections_.empty(); }
  // True also for a member of a chord selected whole.
  [[nodiscard]] bool IsNoteSelected(const NoteIndex& noteIndex) const;
  [[nodiscard]] bool IsNoteDirectlySelected(const NoteIndex& noteIndex) const;
  [[nodiscard]] bool IsMeasureSelected(int measureIndex) const { return selections_.contains(measureIndex); }

  // The walks read the live map lazily, in score order, and continue by key, so a change made
  // while one is walked shows in the rest of the walk. This object must outlive the walks.
  [[nodiscard]] Functional::Seq<int> IterateSelectedMeasureIndexes() const;
  // (m, n, -1) for every note with any entry.
  [[nodiscard]] Functional::Seq<NoteIndex> IterateSelectedNoteIndexes() const;
  // The -1 entries only; notes with member entries only are left out.
  [[nodiscard]] Functional::Seq<NoteIndex> IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords() const;
  // Every stored entry, -1 and member entries.
  [[nodiscard]] Functional::Seq<NoteIndex> IterateSelectedNoteIndexesIncludingNotesInChords() const;

  [[nodiscard]] const SelectionMap& Selections() const { return selections_; }

 private:
  NoteSelectionChangeResult Log(const NoteIndex& noteIndex, NoteSelectionChangeResult result);
  // The first note position after (measure, note), or after nothing when previous is null.
  [[nodiscard]] const NoteIndex* FirstEntryOfNextNote(const NoteIndex* previous) const;
  [[nodiscard]] const NoteIndex* NextEntry(const NoteIndex* previous) const;

  SelectionMap selections_;
};

}  // namespace melodeck
