/*
 * Supports transposing selected notes and widening a selection over a range. For a transposition,
 * one method limits the distance by the clef, another re-sorts changed chords while their selected
 * members stay selected, and a third picks the cleanup that the result needs. The range methods
 * join an earlier pressed range with a newly pressed note. Results leave through reference
 * parameters, the score objects and the selections controller, so callers must expect their index
 * lists and distances to be rewritten.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "score/ClefTypeExtensions.h"
#include "score/NoteUtils.h"
#include "score/Score.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

namespace melodeck {

void SheetStaticMethods::ActOnTransposeResult(const NoteIndexesPerStaff& transposedNotes, ScoreObject& scoreObject,
                                              SelectionsController& selections) {
  const GlobalNoteIndex cursor = selections.GetCursorNoteIndex();
  const NoteIndexesPerStaff selection = SelectionIncludingChords(selections);
  // Pitches are reloaded either way; the pass over ties and slurs is added only when a transposed
  // note carried one before the change.
  const CleanupType flags = CheckIfTiesOrSlursChanged(transposedNotes, *scoreObject.Score)
                                ? CleanupType::ReloadPitches | CleanupType::ProcessAllTiesAndSlurs
                                : CleanupType::ReloadPitches;
  Cleanup(scoreObject, selections, flags, &selection, cursor);
}

// Reads the history's shadow, which still holds the notes as they were before the transposition.
bool SheetStaticMethods::CheckIfTiesOrSlursChanged(const NoteIndexesPerStaff& transposedNotes, const Score& score) {
  // Throws std::logic_error when no history is set up. This must run before the edit is recorded,
  // because recording moves the shadow to the new state.
  const Score& before = UndoSystem::Score();
  const size_t staves = std::min({transposedNotes.size(), score.AllStaves.size(), before.AllStaves.size()});
  for (size_t s = 0; s < staves; ++s) {
    const Staff& staff = *before.AllStaves[s];
    for (const NoteIndex& index : transposedNotes[s]) {
      // Index -1 addresses the whole note, so a tie on any chord member counts, even when only
      // another member was transposed.
      const NoteIndex whole(index.MeasureIndex, index.NoteIndexInMeasure, -1);
      if (!staff.IsNoteIndexValid(whole)) continue;
      const Note& note = *staff[whole];
      if (note.IsStartOfSlur || note.IsEndOfSlur) return true;
      for (int k = 0; k < note.GetNoteCount(); ++k) {
        const Note& member = note.GetNote(k);
        if (member.IsStartOfTie || member.IsEndOfTie) return true;
      }
    }
  }
  return false;
}

// Handles each run of entries belonging to one chord: restore the member order the indexes refer
// to, deselect by old index, sort, renumber, then select by new index. Members of one chord must
// be adjacent in the list; a second run for the same chord would use indexes that may no longer
// fit.
void SheetStaticMethods::FixNotesInChordsAfterTranspose(NoteIndexesPerStaff& noteIndexes, ScoreObject& scoreObject,
                                                        SelectionsController& selections) {
  const Score& score = *scoreObject.Score;
  for (size_t s = 0; s < noteIndexes.size() && s < score.AllStaves.size(); ++s) {
    std::vector<NoteIndex>& list = noteIndexes[s];
    const Staff& staff = *score.AllStaves[s];
    const int staffIndex = static_cast<int>(s);
    size_t start = 0;
    while (start < list.size()) {
      if (list[start].IndexInChord == -1) {
        ++start;
        continue;
      }
      size_t end = start + 1;
      while (end < list.size() && list[end].IndexInChord != -1 && list[end].IsSameBaseNote(list[start])) ++end;

      NoteObject& chord = scoreObject.GetNote(staffIndex, list[start].MeasureIndex, list[start].NoteIndexInMeasure);
      // The list's indexes are positions in this order; without it, the lookup by k below could
      // pick another member.
      chord.SortChordAccordingToNoteIndexes();
      // The selected members, by their entry in the list, before the chord is sorted again.
      std::vector<std::pair<size_t, NoteObject*>> remembered;
      for (size_t i = start; i < end; ++i) {
        const int k = list[i].IndexInChord;
        if (k < 0 || static_cast<size_t>(k) >= chord.ChordNoteObjects.size()) continue;
        if (!selections.Selections) continue;
        const NoteSelectionChangeResult result = selections.Selections->StaffAt(staffIndex).DeselectNote(staff, list[i]);
        // The object pointer identifies the member across the sort, which changes positions.
        // Members that were not selected are left out, so none gets selected anew.
        if (result != NoteSelectionChangeResult::None) remembered.emplace_back(i, chord.ChordNoteObjects[static_cast<size_t>(k)].get());
      }
      chord.SortChord();
      for (size_t k = 0; k < chord.ChordNoteObjects.size(); ++k) {
        chord.ChordNoteObjects[k]->NoteIndex.IndexInChord = static_cast<int>(k);
      }
      for (const auto& [entry, member] : remembered) {
        selections.SelectNote(member->NoteIndex, false);
        list[entry] = member->NoteIndex.NoteIndexStruct();
      }
      // Brings the run back to ascending member order: if entries 0 and 2 became 2 and 1, they end
      // up as 1, 2.
      std::stable_sort(list.begin() + static_cast<std::ptrdiff_t>(start), list.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const NoteIndex& a, const NoteIndex& b) { return a.IndexInChord < b.IndexInChord; });
      start = end;
    }
  }
}

// Limits diff so that a pitched note lands at most 20 steps from the clef's middle note. The
// reduced diff carries over to the notes that follow. With middle 34, total step 50 and diff 7,
// the target 57 exceeds the upper limit 54, so diff becomes 4.
void SheetStaticMethods::ClampTransposeDiffBasedOnClef(const Score& score, int staffIndexInScore,
                                                       const std::vector<NoteIndex>& noteIndexes, int& diff,
                                                       bool calculateForSemitones) {
  const Staff& staff = *score.AllStaves.at(static_cast<size_t>(staffIndexInScore));
  int middle = 0;
  for (const NoteIndex& index : noteIndexes) {
    const Note& note = *staff[index];
    if (note.IsRest) continue;
    const melodeck::Clef& clef = staff[index.MeasureIndex]->Clef;
    if (clef.ClefType != ClefType::None) {
      middle = clef.OctaveOfMiddleNote() * 7 + ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
    }
    const int upper = middle + 20;
    const int lower = middle - 20;
    for (int k = 0; k < note.GetNoteCount(); ++k) {
      const Note& member = note.GetNote(k);
      if (!member.Pitch) continue;
      const Pitch& pitch = *member.Pitch;
      if (!calculateForSemitones) {
        const int total = pitch.ToTotalStep();
        if (total + diff - middle > 20) diff = upper - total;
        if (total + diff - middle <= -21) diff = lower - total;
      } else {
        // In semitones the upper limit includes a sharp on the top step where the tone allows one;
        // the lower limit is the unaltered tone.
        const Pitch upperPitch(upper / 7, upper % 7, TransposeSemitoneToAlter(NoteUtils::ToneToSemitone(upper % 7)));
        const Pitch lowerPitch(lower / 7, lower % 7, 0);
        const int u = upperPitch.ToTotalSemitones();
        const int l = lowerPitch.ToTotalSemitones();
        const int q = pitch.ToTotalSemitones();
        if (u < q + diff) {
          diff = u - q;
        } else if (q + diff < l) {
          diff = l - q;
        }
      }
    }
  }
}

// Gives the alteration that raises a natural tone without reaching the next one: 1 in general, but
// 0 for semitones 4 and 11, whose upper neighbour is one semitone away. Semitones between natural
// tones, such as 1, throw.
int SheetStaticMethods::TransposeSemitoneToAlter(int semitone) {
  switch (semitone) {
    case 0:
    case 2:
    case 5:
    case 7:
    case 9: return 1;
    case 4:
    case 11: return 0;
    default: throw std::invalid_argument("TransposeSemitoneToAlter called with " + std::to_string(semitone));
  }
}

// ---- Range selection ----

void SheetStaticMethods::UpdateSelectionRangeForBeamsAndMeasures(const Score& score,
                                                                 const std::optional<NoteRange>& lastRangedPressed,
                                                                 const GlobalNoteIndex& lastClickSelectedNoteIndex,
                                                                 GlobalNoteIndex& firstNoteToSelect,
                                                                 GlobalNoteIndex& lastNoteToSelect,
                                                                 GlobalNoteIndex& keyboardCursorIndex, bool isBeam) {
  const auto timeOf = [&](const GlobalNoteIndex& index) {
    return (*score.AllStaves.at(static_cast<size_t>(index.StaffIndexInScore)))[index.MeasureIndex]->CalculateTimeOfNoteAt(
        index.NoteIndexInMeasure);
  };
  const float t1 = timeOf(lastClickSelectedNoteIndex);
  const float t2 = timeOf(lastNoteToSelect);
  const bool differentMeasures = lastNoteToSelect.MeasureIndex != lastClickSelectedNoteIndex.MeasureIndex;
  // Measure order decides first, and times matter only within one measure. An equal time counts as
  // before.
  const bool isBefore = lastNoteToSelect.MeasureIndex < lastClickSelectedNoteIndex.MeasureIndex ||
                        (lastNoteToSelect.MeasureIndex == lastClickSelectedNoteIndex.MeasureIndex && t2 <= t1);
  const bool useRange = lastRangedPressed.has_value() && (differentMeasures || isBeam);
  if (isBefore) {
    // The earlier press becomes the end of the range here, and its start in the other branch. Only
    // this branch moves the keyboard cursor.
    lastNoteToSelect = useRange ? GlobalNoteIndex(lastClickSelectedNoteIndex.StaffIndexInScore, lastRangedPressed->Last)
                                : lastClickSelectedNoteIndex;
    keyboardCursorIndex = firstNoteToSelect;
  } else {
    firstNoteToSelect = useRange ? GlobalNoteIndex(lastClickSelectedNoteIndex.StaffIndexInScore, lastRangedPressed->First)
                                 : lastClickSelectedNoteIndex;
  }
}

// Extends the remembered range to the new note: with 4..6 remembered and 4 as first note, a last
// note of 2 yields 2..6 and one of 9 yields 4..9.
void SheetStaticMethods::UpdateSelectionRangeForSingleNotes(const std::optional<NoteRange>& lastRangedPressed,
                                                            NoteIndex& indexOfFirstNoteToSelect,
                                                            NoteIndex& indexOfLastNoteToSelect) {
  if (!lastRangedPressed) return;
  if (indexOfLastNoteToSelect.ComesBefore(indexOfFirstNoteToSelect)) {
    indexOfFirstNoteToSelect = indexOfLastNoteToSelect;
    indexOfLastNoteToSelect = lastRangedPressed->Last;
  } else {
    indexOfFirstNoteToSelect = lastRangedPressed->First;
  }
}

}  // namespace melodeck
