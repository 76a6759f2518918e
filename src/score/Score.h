#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "score/GlobalNoteIndex.h"
#include "score/Part.h"
#include "score/StaffIndex.h"
#include "score/changes/MeasureChange.h"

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
};

}  // namespace melodeck
