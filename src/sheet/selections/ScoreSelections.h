#pragma once

#include <vector>

#include "functional/Seq.h"
#include "score/GlobalNoteIndex.h"
#include "score/Score.h"
#include "sheet/selections/SelectionArea.h"
#include "sheet/selections/StaffSelections.h"
#include "sheet/selections/StaffWithSelection.h"

namespace melodeck {

// The selection of a whole score: one StaffSelections per staff of Score::AllStaves, hidden staves
// included, kept aligned in time: every staff that holds a selection covers the same stretches of
// time. Made for one score and one staff layout; a part or staff change needs a new one.
// Staff indexes outside the score or the selection throw ArgumentOutOfRangeException.
class ScoreSelections {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;

  explicit ScoreSelections(const Score& score);
  ScoreSelections(const ScoreSelections&) = delete;
  ScoreSelections& operator=(const ScoreSelections&) = delete;

  [[nodiscard]] std::vector<StaffSelections>& AllStavesSelections() { return allStavesSelections_; }
  [[nodiscard]] const std::vector<StaffSelections>& AllStavesSelections() const { return allStavesSelections_; }
  [[nodiscard]] StaffSelections& StaffAt(int staffIndexInScore);
  [[nodiscard]] const StaffSelections& StaffAt(int staffIndexInScore) const;

  // The note's staff takes over every time span of the selection so far, and every other staff
  // that holds a selection takes over the note's span. Returns copies of the staves' note logs.
  std::vector<std::vector<NoteSelectionsChangeInStaff>> SelectNote(const Score& score,
                                                                    const GlobalNoteIndex& noteIndex);
  // With several staves selected the note's staff loses its whole selection.
  std::vector<std::vector<NoteSelectionsChangeInStaff>> DeselectNote(const Score& score,
                                                                     const GlobalNoteIndex& noteIndex);
  std::vector<std::vector<MeasureSelectionsChangeInStaff>> SelectMeasure(const Score& score, int initialStaffIndex,
                                                                         int initialMeasureIndex);
  // A selected measure clears every measure of its staff; other staves keep theirs.
  std::vector<std::vector<MeasureSelectionsChangeInStaff>> DeselectMeasure(const Score& score, int staffIndexInScore,
                                                                           int measureIndex);
  void DeselectMeasureColumn(int measureIndex);
  void SelectAllScore(const Score& score);
  void SelectAllInStaff(const Score& score, int staffIndexInScore);
  void DeselectAll();

  // The count of the first staff with a selection; 0 when nothing is selected.
  [[nodiscard]] int NumOfSelectedMeasures() const;
  [[nodiscard]] bool AreAnyMeasuresSelected() const;
  [[nodiscard]] std::vector<bool> CalculateHasSelectionsForAllStaves() const;
  [[nodiscard]] bool IsNoteSelected(const GlobalNoteIndex& noteIndex) const;
  [[nodiscard]] bool IsNoteDirectlySelected(const GlobalNoteIndex& noteIndex) const;
  [[nodiscard]] bool IsMeasureSelected(int measureIndex) const;

  // The measures of the staff with the most selected measures (the first on a tie, staff 0 when
  // nothing is selected).
  [[nodiscard]] Functional::Seq<int> IterateSelectedMeasureIndexes() const;
  // One live walk per staff; take a snapshot with ToListOfLists before changing the selection.
  [[nodiscard]] std::vector<Functional::Seq<NoteIndex>> IterateSelectedNoteIndexes() const;
  [[nodiscard]] std::vector<Functional::Seq<NoteIndex>> IterateSelectedNoteIndexesIgnoringIncompletelySelectedChords()
      const;
  [[nodiscard]] std::vector<Functional::Seq<NoteIndex>> IterateSelectedNoteIndexesIncludingNotesInChords() const;

  // The blocks of a per-staff selection, lazily; every step changes and gives the same object, so
  // use a block's values before asking for the next. The score must outlive the walk.
  [[nodiscard]] static Functional::Seq<SelectionArea> IterateSelectionAreas(const Score& score,
                                                                            NoteIndexesPerStaff noteIndexesPerStaff);
  // The staves whose list is not empty, in staff order (computed at the call; the views read the
  // given lists).
  [[nodiscard]] static std::vector<StaffWithSelection> EnumerateStavesWithSelections(
      const Score& score, const NoteIndexesPerStaff& noteIndexesPerStaff);

 private:
  // Selects on one staff every note inside the time spans of the blocks of the snapshot.
  void FillStaffWithSelectionSpans(const Score& score, int staffIndexInScore, const NoteIndexesPerStaff& snapshot,
                                   const NoteIndex* noteToLeaveOut);
  void ClearNoteLogs();
  void ClearMeasureLogs();
  [[nodiscard]] std::vector<std::vector<NoteSelectionsChangeInStaff>> NoteLogs() const;
  [[nodiscard]] std::vector<std::vector<MeasureSelectionsChangeInStaff>> MeasureLogs() const;

  std::vector<StaffSelections> allStavesSelections_;
};

}  // namespace melodeck
