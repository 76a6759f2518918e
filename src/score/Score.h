#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score/GlobalNoteIndex.h"
#include "score/Part.h"
#include "score/StaffIndex.h"
#include "score/changes/MeasureChange.h"
#include "score/changes/PartOrStaffChange.h"
#include "score/StaffInfo.h"

namespace melodeck {

class Score;
// The editor installs one score; every subsystem holds a reference to that same object.
using ScorePtr = std::shared_ptr<Score>;

// The root of the score model: title, author, colour tag and the parts with their staves.
// An edit clears every staff's change log, runs score operations, then collects the changes.
class Score {
 public:
  // The version of the file the score was read from; 0 for a score built in memory.
  int ProgramVersion = 0;
  std::optional<std::string> Title;
  std::optional<std::string> Author;
  // A web colour text such as "#52b747".
  std::optional<std::string> HexColor;
  std::vector<PartPtr> Parts;
  // Every staff of every part in part order; the same staff objects as the parts hold.
  std::vector<StaffPtr> AllStaves;

  // An empty score without parts, for the score file reader.
  Score() = default;
  explicit Score(std::vector<PartPtr> parts);
  // A deep copy of the parts (fresh change logs); ProgramVersion stays 0.
  Score(const Score& other);
  Score& operator=(const Score&) = delete;

  // Takes over the other score's texts and part objects by reference; drop the other score afterwards.
  void CopyReferencesFromDiscardableScore(const Score& score);
  // One piano part with one staff whose measures the caller makes.
  [[nodiscard]] static ScorePtr GetInitializedScore();
  void UpdateAllStavesList();

  [[nodiscard]] StaffIndex CreateStaffIndex(int staffIndexInScore) const;
  [[nodiscard]] int FindStaffIndexInScore(const StaffIndex& staffIndex) const;
  [[nodiscard]] int GetFirstVisibleStaffIndex() const;
  [[nodiscard]] bool IsStaffVisible(int staffIndex) const;
  [[nodiscard]] bool IsNoteIndexValid(const GlobalNoteIndex& noteIndex) const;

  void ClearChanges();
  void BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType changeType);
  // Per staff in AllStaves order, sorted by measure index and then type (copies of the logs).
  [[nodiscard]] std::vector<std::vector<MeasureChange>> CalculateMeasureChanges();
  [[nodiscard]] std::vector<std::vector<int>> CalculateChangedMeasureIndexes();
  [[nodiscard]] std::vector<std::vector<NoteIndex>> CalculateLegacyChangedNoteIndexes() const;
  [[nodiscard]] std::vector<std::vector<int>> CalculateLegacyChangedMeasureIndexes() const;
  // Regroups sorted per-staff lists into rows, one per measure index, with one entry per staff.
  [[nodiscard]] static std::vector<std::vector<MeasureChange>> CreateChangesByMeasureIndex(
      const std::vector<std::vector<MeasureChange>>& measureChangesPerStaff);

  [[nodiscard]] bool Equals(const Score& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToStringButNotReally() const;

  // Measures of every staff, title and author; names, instruments, switches and colour take no part.
  bool operator==(const Score& other) const;

  // ---- Editing operations (ScoreOperations, ScorePaste and ScoreParts .cpp). Per-staff lists are
  // indexed like AllStaves; an empty list leaves its staff alone. ----
  bool DeleteNotes(const std::vector<std::vector<NoteIndex>>& noteIndexes);
  void FixTiesAndSlurs(int measureStartIndex, int measureEndIndex);
  [[nodiscard]] std::vector<std::vector<NoteIndex>> CalculateNoteIndexesIncludingTiedNoteIndexes(
      const std::vector<std::vector<NoteIndex>>& noteIndexesWithoutTies) const;
  void Transpose(const std::vector<std::vector<NoteIndex>>& noteIndexes, int transposeAmount, bool useSemitones);
  bool ChangePitchToStep(const std::vector<std::vector<NoteIndex>>& noteIndexes, int step, bool isAboveMiddleNote,
                         const Staff::NoteIndexCallback& onReplaceNote = {});
  void ReplaceNoteWithNotesAtPitchStep(int staffIndex, const NoteIndex& noteIndex, const std::vector<NotePtr>& notesToAdd,
                                       int newPitchStep, bool isAboveMiddleNote);
  void ReplaceAtTimeWithOverflow(int staffIndex, int measureIndex, float timeInMeasure,
                                 const std::vector<NotePtr>& notesToAdd, const std::vector<float>& noteIntervals);
  void ConvertToTuplets(const std::vector<std::vector<NoteIndex>>& noteIndexes, TupletType tupletType,
                        std::vector<std::optional<std::vector<NoteIndex>>>& tupletFailedNoteIndexes);
  bool ToggleDottedNotes(const std::vector<std::vector<NoteIndex>>& noteIndexes, bool& hadError);

  void AddRepeatSection(const std::vector<int>& measureIndexes, int& nSections, int& nFailedSections);
  void DeleteRepeatSections(const std::vector<int>& measuresIndexes);
  std::vector<AddRepeatEndingState> AddRepeatEnding(const std::vector<int>& measureIndexes);
  void DeleteRepeatEnding(const std::vector<int>& measuresIndexes);
  void FixRepeatSections();
  static void CopyRepeatSectionsAndEndings(const Staff& staffToCopy, Score& score);
  void CalculateSupportValuesForRepeatSign(int measureIndex, RepeatSignType repeatSignType,
                                           int& previousRepeatSignMeasureIndex, int& nextRepeatSignMeasureIndex,
                                           int& repeatSectionNumberMeasureIndex) const;
  void MoveRepeatSign(int repeatSignMeasureIndex, int finalDestinationMeasureIndex, RepeatSignType repeatSignType,
                      int previousRepeatSignMeasureIndex, int nextRepeatSignMeasureIndex,
                      int repeatSectionNumberMeasureIndex);

  void AddMeasures(const std::vector<int>& measureIndexes, int nMeasuresToInsert, bool addMeasureBefore);
  void DeleteMeasures(const std::vector<int>& measureIndexes);
  void PasteNotes(int startMeasureIndex, float startMeasureTime, const std::vector<bool>& shouldPasteInStaff,
                  const std::vector<std::vector<NotePtr>>& notesToAdd,
                  const std::vector<std::vector<float>>& noteIntervals);
  void PasteMeasures(const std::vector<int>& selectedMeasureIndexes, const std::vector<bool>& shouldPasteInStaff,
                     const std::vector<std::vector<MeasurePtr>>& measuresToPaste);
  void PasteMeasuresAfter(const std::vector<int>& selectedMeasureIndexes, const std::vector<bool>& shouldPasteInStaff,
                          const std::vector<std::vector<MeasurePtr>>& measuresToPaste);

  void ChangeBpm(const std::vector<int>& measureIndexes, float bpm, std::vector<bool>& groupHasSuccessfullyChanged);
  void ChangeKeySignature(const std::vector<int>& measureIndexes, const KeySignature& keySignature,
                          bool doTransposeNotes, std::vector<bool>& groupHasSuccessfullyChanged);
  void ChangeTimeSignature(const std::vector<IndexRange>& measureRanges, int nBeats, int beat);
  // An empty list leaves its staff alone and gives an empty success list.
  void ChangeClef(const std::vector<std::vector<int>>& measureIndexes, const Clef& clef,
                  std::vector<std::vector<bool>>& groupHasSuccessfullyChanged);

  PartOrStaffChange AddPart(PartInstrumentType partInstrumentType, int index);
  PartOrStaffChange RenamePart(int index, const std::string& completeName,
                               const std::optional<std::string>& abbreviatedName);
  PartOrStaffChange ChangeInstrument(int index, PartInstrumentType instrument);
  PartOrStaffChange DeletePart(int index);
  PartOrStaffChange ReorderPart(int oldIndex, int newIndex);
  PartOrStaffChange AddStaff(const StaffInfo& staffInfo, int partIndex, int indexInPart);
  PartOrStaffChange DeleteStaff(int partIndex, int staffIndex);
  PartOrStaffChange ReorderStaff(int partIndex, int oldStaffIndex, int newStaffIndex);
  PartOrStaffChange CloneStaff(int partIndex, int staffIndexToCopyFrom);

 private:
  template <typename StaffPaste>
  void PasteIntoChosenStaves(const std::vector<bool>& shouldPasteInStaff, size_t entryCount,
                             const std::function<bool(size_t)>& entryIsEmpty, bool everyStaffForOneEntry,
                             const StaffPaste& paste);
  void AlignStavesAfterMeasurePaste(const std::vector<bool>& shouldPasteInStaff);
};

}  // namespace melodeck
