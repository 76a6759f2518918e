#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score/Clef.h"
#include "score/Measure.h"
#include "score/IndexRange.h"
#include "score/NoteIndex.h"
#include "score/RepeatTypes.h"
#include "score/TransposeScope.h"
#include "score/TupletType.h"
#include "score/changes/MeasuresChanges.h"

namespace melodeck {

class PitchNoteSearch;
class Staff;
using StaffPtr = std::shared_ptr<Staff>;

// One staff of one part: its measures and the change log of the edit in progress.
class Staff {
 public:
  // The two ends of one tie that a transposition restores.
  struct ConnectionPair {
    NoteIndex TieStartIndex;
    NoteIndex TieEndIndex;
    ConnectionPair(NoteIndex startOfPair, NoteIndex endOfPair) : TieStartIndex(startOfPair), TieEndIndex(endOfPair) {}
  };

  // Every staff of a score holds the same number of measures.
  std::vector<MeasurePtr> Measures;
  // Scratch lists of the transposition's tie bookkeeping; empty outside it.
  std::vector<NotePtr> usedTieStarters;
  std::vector<NotePtr> usedTieEnders;

  Staff() = default;
  // A deep copy of the measures with a fresh, empty change log.
  Staff(const Staff& other);
  Staff& operator=(const Staff&) = delete;

  [[nodiscard]] static std::vector<StaffPtr> CopyStaves(const std::vector<StaffPtr>& staves);

  [[nodiscard]] MeasuresChanges& Changes() { return changes; }
  [[nodiscard]] const MeasuresChanges& Changes() const { return changes; }

  // Indexers; an index outside a list throws std::out_of_range.
  [[nodiscard]] const MeasurePtr& operator[](int measureIndex) const;
  [[nodiscard]] const NotePtr& At(int measureIndex, int noteIndexInMeasure) const;
  // The entry, or the sub-note when IndexInChord is not -1.
  [[nodiscard]] const NotePtr& operator[](const NoteIndex& noteIndex) const;

  [[nodiscard]] bool IsNoteIndexValid(const NoteIndex& noteIndex) const;
  [[nodiscard]] bool AreNotesConsecutiveInOrder(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2) const;
  // The position moved by advancement entries across barlines, stopping at the staff's ends.
  [[nodiscard]] NoteIndex IterateNoteIndex(const NoteIndex& noteIndex, int advancement) const;

  // Searches from the entry after (before) noteStart; no hit gives false and (0, 0, 0).
  bool SearchForwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                            NoteIndex& foundNoteIndex, bool doSearchChordNotes) const;
  bool SearchBackwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                             NoteIndex& foundNoteIndex, bool doSearchChordNotes) const;

  // The whole-entry positions from first to last, computed at the call.
  [[nodiscard]] std::vector<NoteIndex> IterateNotesBetween(const NoteIndex& first, const NoteIndex& last,
                                                           bool includeFirstNote, bool includeLastNote) const;
  // Quarter notes from the start of first to the end of last; whole measures count their time signature.
  [[nodiscard]] double SumLengthOfNotesOfRange(const NoteIndex& first, const NoteIndex& last) const;

  [[nodiscard]] static bool AreStemsDown(const std::vector<NotePtr>& notes, int startIndex, int endIndex,
                                         const Clef& clef);
  [[nodiscard]] static bool IsStemDown(const Note& note, const Clef& clef);
  // The octave of a step picked above or below the middle line of a clef.
  [[nodiscard]] static int OctaveOfPitch(ClefType clefType, int step, bool isAboveMiddleNote);

  [[nodiscard]] bool Equals(const Staff& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Staff& other) const;

  // ---- Editing operations (StaffTies, StaffDeletion, StaffTranspose, StaffInsertion, StaffRepeats,
  // StaffMeasures and StaffAttributes .cpp) ----
  using NoteIndexCallback = std::function<void(const NoteIndex&)>;

  bool DeleteNote(int measureIndex, int noteIndexInMeasure, int indexInChord);
  bool DeleteNotes(const std::vector<NoteIndex>& noteIndexes);
  // Mends broken ties and slurs in measures measureStartIndex .. measureEndIndex - 1 (-1: the end).
  void FixTiesAndSlurs(int measureStartIndex, int measureEndIndex);
  void DeleteDecorator_Accidental(const NoteIndex& noteIndex);
  bool DeleteDecorator_Tie(const NoteIndex& noteIndex);
  bool DeleteDecorator_Slur(const NoteIndex& noteIndex);

  // Both check the whole walk first and throw ScoreException without changing anything.
  void PlaceTie(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2);
  void PlaceSlur(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2);
  [[nodiscard]] std::vector<NoteIndex> CalculateNoteIndexesIncludingTiedNoteIndexes(
      const std::vector<NoteIndex>& noteIndexesWithoutTies) const;

  void Transpose(const std::vector<NoteIndex>& noteIndexes, int transposeAmount, bool useSemitones,
                 TransposeScope scope = TransposeScope::AroundMovedNotes);
  void TransposeByKeySignatureChange(const std::vector<NoteIndex>& noteIndexes, const melodeck::KeySignature& oldKey,
                                     const melodeck::KeySignature& newKey);
  bool ChangePitchToStep(const std::vector<NoteIndex>& noteIndexes, int step, bool isAboveMiddleNote,
                         const NoteIndexCallback& onReplaceNote = {});
  int ReplaceNoteWithNotesAtPitchStep(const NoteIndex& noteIndex, const std::vector<NotePtr>& notesToAdd,
                                      int newPitchStep, bool isAboveMiddleNote);
  std::vector<NoteIndex> AddAccidentalToNote(const NoteIndex& noteIndex, int alter);

  // Returns the number of measures appended to this staff.
  int ReplaceAtTimeWithOverflow(int measureIndex, float timeInMeasure, const std::vector<NotePtr>& notesToAdd,
                                const std::vector<float>& noteIntervals);
  void ConvertToTuplets(const std::vector<NoteIndex>& selectedNoteIndexes, TupletType tupletType,
                        std::optional<std::vector<NoteIndex>>& tupletFailedNoteIndexes);
  bool ToggleDottedNotes(const std::vector<NoteIndex>& noteIndexes, bool areAllNotesDotted, bool& hadError);

  void AddRepeatSection(const std::vector<int>& measureIndexes, int& nSections, int& nFailedSections);
  void DeleteRepeatSections(int start, int end);
  // DeleteRepeatSections(i, i) for every measure i of the ranges, in order, that has a start sign
  // and is not its range's first measure or an end sign and is not its range's last; linear.
  void DeleteRepeatSectionsInsideRanges(const std::vector<IndexRange>& ranges);
  std::vector<AddRepeatEndingState> AddRepeatEnding(const std::vector<int>& measureIndexes);
  void DeleteRepeatEnding(int start, int end);
  void FixRepeatSections();
  void CalculateSupportValuesForRepeatSign(int measureIndex, RepeatSignType repeatSignType,
                                           int& previousRepeatSignMeasureIndex, int& nextRepeatSignMeasureIndex,
                                           int& repeatSectionNumberMeasureIndex) const;
  void MoveRepeatSign(int repeatSignMeasureIndex, int finalDestinationMeasureIndex, RepeatSignType repeatSignType,
                      int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex,
                      int repeatSectionNumberMeasureIndex);
  void AdjustRepeatsAfterMeasuresInsertion(const Measure& templateMeasure, int insertionIndex, int nMeasuresToAdd,
                                           bool addInsideRepeatSection, bool addMeasureBefore);

  void AddMeasures(const std::vector<int>& selectedMeasureIndexes, int nMeasuresToInsert, bool addMeasureBefore,
                   bool doAdjustRepeats);
  static void GenerateEmptyMeasuresAtIndex(int measuresCount, int insertionIndex, std::vector<MeasurePtr>& measures,
                                           const Measure& referenceMeasure);
  void DeleteMeasures(const std::vector<int>& selectedMeasureIndexes);
  void DeleteTiesAndSlursFromMeasure(int measureIndex);
  void PasteMeasures(const std::vector<int>& measureIndexes, const std::vector<MeasurePtr>& measuresToPaste);
  void PasteMeasuresAfter(const std::vector<int>& measureIndexes, const std::vector<MeasurePtr>& measuresToPaste);

  void ChangeBpm(const std::vector<int>& measureIndexes, float bpm, std::vector<bool>& groupHasSuccessfullyChanged);
  void ChangeClef(const std::vector<int>& measureIndexes, const melodeck::Clef& clef,
                  std::vector<bool>& groupHasSuccessfullyChanged);
  void ChangeKeySignature(const std::vector<int>& measureIndexes, const melodeck::KeySignature& keySignature,
                          bool doTransposeNotes, std::vector<bool>& groupHasSuccessfullyChanged);
  void ChangeTimeSignature(const std::vector<IndexRange>& measureRanges, int nBeats, int beat);
  void ChangeTimeSignature(int firstMeasureIndex, int lastMeasureIndex, const melodeck::TimeSignature& timeSignature);
  [[nodiscard]] static std::vector<NotePtr> UnmakeMeasures(const std::vector<MeasurePtr>& measures, int startIndex,
                                                           int endIndex);
  [[nodiscard]] static std::vector<MeasurePtr> GenerateMeasures(const std::vector<NotePtr>& notes,
                                                                const melodeck::TimeSignature& timeSignature,
                                                                float bpm, const melodeck::Clef& clef,
                                                                const melodeck::KeySignature& keySignature,
                                                                int repeatEndingNumber);
  // Whether measures built from a note line copy its notes or take them over.
  enum class NoteOwnership { Copy, Take };
  [[nodiscard]] static std::vector<MeasurePtr> GenerateMeasures(const std::vector<NotePtr>& notes,
                                                                NoteOwnership ownership,
                                                                const melodeck::TimeSignature& timeSignature,
                                                                float bpm, const melodeck::Clef& clef,
                                                                const melodeck::KeySignature& keySignature,
                                                                int repeatEndingNumber);
  // Joins a run of tied notes into one note of the summed duration; empties the run.
  [[nodiscard]] static NotePtr CreateFinishedTiedNoteFromDuration(float& tiedNoteDuration,
                                                                  std::vector<NotePtr>& tiedNotes);
  [[nodiscard]] static bool AreAllTrueInChord(const Note& chordNote, const std::function<bool(const Note&)>& isTrue);
  // Moves the tie flags of repeated pitches of a chord to the first sub-note of each pitch.
  static bool RemoveChordTiesInRepeatedPitches(Note& baseNote);

 private:
  using PitchRule = std::function<Pitch(const Pitch& oldPitch, size_t pitchOrdinal, const Measure& measure)>;
  void DeleteTiesAndSlursFromNote(int measureIndex, int noteIndexInMeasure, int indexInChord);
  // Keeps the sub-notes of the chord at a position ordered after an alteration changed.
  void SortChordOf(const NoteIndex& noteIndex);
  void AddTiedNoteIndexes(const NoteIndex& noteIndex, std::vector<NoteIndex>& noteIndexesIncludingTies) const;
  void LogNoEndOfTieFoundError(const NoteIndex& index) const;
  void LogNoStartOfTieFoundError(const NoteIndex& index) const;
  void TransposeWithRule(const std::vector<NoteIndex>& noteIndexes, const PitchRule& newPitchOf,
                         TransposeScope scope = TransposeScope::AroundMovedNotes);
  void PreProcessTiesAndPitchesForTranspose(const std::vector<NoteIndex>& noteIndexes, const PitchRule& newPitchOf,
                                            std::vector<ConnectionPair>& tiePairs, std::vector<Pitch>& newPitches,
                                            PitchNoteSearch& occurrences);
  void InsertWithPartialOverwrite(int insertionIndex, int nOverwrittenIndexes, const std::vector<MeasurePtr>& measures);
  void UpdateRepeatEndingNumberInMeasures(const Measure& templateMeasure, int insertionIndex, int nMeasuresToAdd);
  void ProcessRepeatEndingNumber2(int insertionIndex, int nextMeasureIndex);
  // Clears every ending number that stands on no first or second ending.
  void ClearStrayEndingNumbers();
  template <typename T>
  void ChangeValueInMeasuresAccordingToGroups(const std::vector<int>& measureIndexes, const T& value,
                                              std::vector<bool>& groupHasSuccessfullyChanged,
                                              const std::function<T(const Measure&)>& getValue,
                                              const std::function<void(Measure&, int, const T&)>& cloneAndSetValue);
  [[nodiscard]] Measure& M(int measureIndex) const { return *(*this)[measureIndex]; }
  [[nodiscard]] int NoteCount(int measureIndex) const;

  MeasuresChanges changes;
};

}  // namespace melodeck
