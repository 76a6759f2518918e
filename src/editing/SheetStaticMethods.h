#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/CleanupType.h"
#include "score/Clef.h"
#include "score/GlobalNoteIndex.h"
#include "score/IndexRange.h"
#include "score/KeySignature.h"
#include "score/Note.h"
#include "score/NoteIndex.h"
#include "score/NoteRange.h"
#include "score/TupletType.h"

namespace melodeck {

class ClefDialog;
class DecoratorObject;
class KeySignatureDialog;
class NoteObject;
class NoteTooShortException;
class Score;
class ScoreObject;
class SelectionsController;
class TempoDialog;
class TimeSignatureDialog;

// The one road every edit ends in, and the edits more than one entry point needs. An edit clears
// the score's change logs, runs score operations and ends in Cleanup, which records at most one
// undo step and redraws only what changed. Main thread only; no state.
class SheetStaticMethods {
 public:
  using NoteIndexesPerStaff = std::vector<std::vector<NoteIndex>>;
  using MeasureIndexesPerStaff = std::vector<std::vector<int>>;
  // One entry per staff, one value per measure group: false when the group already had the value;
  // none for a staff that was not asked.
  using GroupResults = std::vector<std::optional<std::vector<bool>>>;

  SheetStaticMethods() = delete;

  // ---- The commit road ----

  // Records one undo step when the change logs name any measure (the history reads the selection
  // and cursor before the edit through its providers), then deselects, redraws, reselects or
  // selects and re-lays ties and slurs as the flags say. Give either the new note selection or,
  // with `selectedMeasureIndexes`, the new measure selection. The keyboard cursor is not moved:
  // `cursorNoteIndex` is the cursor after the edit that the step keeps.
  static void Cleanup(ScoreObject& scoreObject, SelectionsController& selections, CleanupType cleanupFlags,
                      const NoteIndexesPerStaff* selectedNoteIndexes, const std::optional<GlobalNoteIndex>& cursorNoteIndex,
                      const MeasureIndexesPerStaff* selectedMeasureIndexes = nullptr,
                      const std::function<void()>& onAfterReload = {});
  // What every caller does when an operation throws NoteTooShortException: the half-made edit is
  // put back from the history's shadow, the drawn notes are rebound, and the message is shown.
  static void RevertAfterNoteTooShort(ScoreObject& scoreObject, const NoteTooShortException& exception);

  // ---- Measure properties; each warns about the measure groups that already had the value ----
  static void ChangeBpm(const std::vector<int>& measureIndexes, const TempoDialog& dialog, SelectionsController& selections,
                        ScoreObject& scoreObject);
  static void ChangeBpm(const std::vector<int>& measureIndexes, float bpm, SelectionsController& selections,
                        ScoreObject& scoreObject);
  // staffIndexInScore -1: every staff that has a selection.
  static void ChangeClef(const std::vector<int>& measureIndexes, const ClefDialog& dialog, SelectionsController& selections,
                         ScoreObject& scoreObject, int staffIndexInScore);
  static void ChangeClef(const std::vector<int>& measureIndexes, const Clef& clef, SelectionsController& selections,
                         ScoreObject& scoreObject, int staffIndexInScore);
  static void ChangeKeySignature(const std::vector<int>& measureIndexes, const KeySignatureDialog& dialog,
                                 SelectionsController& selections, ScoreObject& scoreObject);
  static void ChangeKeySignature(const std::vector<int>& measureIndexes, const KeySignature& keySignature,
                                 bool doTranspose, SelectionsController& selections, ScoreObject& scoreObject);
  // Asks first when measure groups of several measures would lose their clef, key, repeat, ending
  // or tempo changes; cancelling changes nothing.
  static void ChangeTimeSignature(const std::vector<int>& measureIndexes, const TimeSignatureDialog& dialog,
                                  SelectionsController& selections, ScoreObject& scoreObject);
  static void ChangeTimeSignature(const std::vector<int>& measureIndexes, int upperNumber, int lowerNumber,
                                  SelectionsController& selections, ScoreObject& scoreObject);
  // The question asked before re-barring the ranges, or the empty string.
  [[nodiscard]] static std::string ProcessChangeTimeSignatureWarnings(const Score& score,
                                                                      const std::vector<IndexRange>& ranges);

  // ---- Notes and decorators ----
  static void ReplaceWithTuplet(TupletType tupletType, SelectionsController& selections, ScoreObject& scoreObject);
  // True when something changed (and was committed).
  static bool ReplaceWithTuplet(const NoteIndexesPerStaff& selectedNotes, TupletType tupletType,
                                SelectionsController& selections, ScoreObject& scoreObject);
  static void DeleteSingleNote(NoteObject& noteObject, ScoreObject& scoreObject, SelectionsController& selections);
  // Dots are expected after every other decorator and in descending note order.
  static void DeleteDecorators(const std::vector<DecoratorObject*>& decorators, ScoreObject& scoreObject,
                               SelectionsController& selections);
  // Writes the notes from a note on, committing when they fit the measure; false (with the
  // user's message) when they do not.
  static bool SingleReplaceAt(ScoreObject& scoreObject, SelectionsController& selections, const GlobalNoteIndex& where,
                              const std::vector<NotePtr>& notesToAdd, bool isTemporaryHighlight);
  static void FinishReplaceAt(ScoreObject& scoreObject, SelectionsController& selections,
                              const NoteIndexesPerStaff& insertedNotes, bool isTemporaryHighlight);

  // ---- Aids around transpositions ----
  static void ActOnTransposeResult(const NoteIndexesPerStaff& transposedNotes, ScoreObject& scoreObject,
                                   SelectionsController& selections);
  // Keeps the selection on the same chord members after a transposition reordered their chords.
  static void FixNotesInChordsAfterTranspose(NoteIndexesPerStaff& noteIndexes, ScoreObject& scoreObject,
                                             SelectionsController& selections);
  // Narrows `diff` so that no note leaves 20 diatonic steps around its clef's middle line.
  static void ClampTransposeDiffBasedOnClef(const Score& score, int staffIndexInScore,
                                            const std::vector<NoteIndex>& noteIndexes, int& diff,
                                            bool calculateForSemitones);

  // ---- Range selection arithmetic of the press handlers ----
  static void UpdateSelectionRangeForBeamsAndMeasures(const Score& score, const std::optional<NoteRange>& lastRangedPressed,
                                                      const GlobalNoteIndex& lastClickSelectedNoteIndex,
                                                      GlobalNoteIndex& firstNoteToSelect, GlobalNoteIndex& lastNoteToSelect,
                                                      GlobalNoteIndex& keyboardCursorIndex, bool isBeam);
  static void UpdateSelectionRangeForSingleNotes(const std::optional<NoteRange>& lastRangedPressed,
                                                 NoteIndex& indexOfFirstNoteToSelect, NoteIndex& indexOfLastNoteToSelect);

 private:
  static void AfterChanges_RestoreSelections_ShowNotifications(SelectionsController& selections, ScoreObject& scoreObject,
                                                               const NoteIndexesPerStaff& selection,
                                                               const GroupResults& results, const std::string& messageId);
  [[nodiscard]] static std::vector<IndexRange> CalculateValidTimeSignatureChangeRanges(const Score& score,
                                                                                       const std::vector<int>& measureIndexes,
                                                                                       int upperNumber, int lowerNumber);
  static void ChangeTimeSignature_TheRealCallback(ScoreObject& scoreObject, SelectionsController& selections,
                                                  const std::vector<IndexRange>& ranges, int upperNumber, int lowerNumber);
  // Returns the entries to select again; adjusts the list and the cursor.
  static std::vector<NoteIndex> FixSelectionsWhenDeletingNoteInChord(std::vector<NoteIndex>& staffSelection,
                                                                     const GlobalNoteIndex& deleted, int chordSize,
                                                                     GlobalNoteIndex& cursor);
  [[nodiscard]] static bool CheckIfTiesOrSlursChanged(const NoteIndexesPerStaff& transposedNotes, const Score& score);
  static bool DeleteDecorator_Dot(NoteObject& noteObject, ScoreObject& scoreObject);
  [[nodiscard]] static int TransposeSemitoneToAlter(int semitone);
  // The current selection, chord members included, as per-staff lists.
  [[nodiscard]] static NoteIndexesPerStaff SelectionIncludingChords(const SelectionsController& selections);
  // A change of every staff at once whose group results the score reports as one list.
  static void ChangeOnEveryStaff(SelectionsController& selections, ScoreObject& scoreObject, const std::string& messageId,
                                 const std::function<void(Score&, std::vector<bool>&)>& change);
  // The last entry (the cursor) and the first (the pivot) of the first staff with entries.
  [[nodiscard]] static std::optional<std::pair<GlobalNoteIndex, GlobalNoteIndex>> EndsOfFirstStaff(
      const NoteIndexesPerStaff& lists);
};

}  // namespace melodeck
