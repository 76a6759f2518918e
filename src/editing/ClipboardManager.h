#pragma once

#include <vector>

#include "editing/ScoreClipboard.h"

namespace melodeck {

// The editor's clipboard, reached statically; the editor resizes it to the staff count whenever a
// score is installed and after part and staff changes. Main thread only.
class ClipboardManager {
 public:
  using StaffClipboard = melodeck::StaffClipboard;
  using NoteIndexesPerStaff = ScoreClipboard::NoteIndexesPerStaff;

  ClipboardManager() = delete;

  [[nodiscard]] static ScoreClipboard& Current() { return current_; }
  // A fresh clipboard of one empty staff (tests).
  static void Reset() { current_ = ScoreClipboard(); }

  static void Copy(const Score& score, const std::vector<int>& selectedMeasureIndexes,
                   const std::vector<bool>& shouldCopyFromStaff, const NoteIndexesPerStaff& selectedNoteIndexes) {
    current_.Copy(score, selectedMeasureIndexes, shouldCopyFromStaff, selectedNoteIndexes);
  }
  [[nodiscard]] static bool HasContents() { return current_.HasContents(); }
  [[nodiscard]] static std::vector<std::vector<MeasurePtr>> AcquireStavesMeasures() { return current_.AcquireStavesMeasures(); }
  [[nodiscard]] static std::vector<std::vector<NotePtr>> AcquireStavesNotes() { return current_.AcquireStavesNotes(); }
  [[nodiscard]] static std::vector<std::vector<float>> AcquireStavesNoteGroupTimes() {
    return current_.AcquireStavesNoteGroupTimes();
  }
  [[nodiscard]] static std::vector<std::vector<int>> AcquireStavesMeasureGroupSizes() {
    return current_.AcquireStavesMeasureGroupSizes();
  }
  [[nodiscard]] static std::vector<std::vector<int>> AcquireStavesNoteGroupSizes() {
    return current_.AcquireStavesNoteGroupSizes();
  }
  [[nodiscard]] static std::vector<std::vector<float>> CalculateNoteTimes() { return current_.CalculateNoteTimes(); }
  static void SetSize(int nElements) { current_.SetSize(nElements); }
  static void AddStaff(int index) { current_.AddStaff(index); }
  static void RemoveStaff(int index) { current_.RemoveStaff(index); }
  static void SwapStaves(int index1, int index2) { current_.SwapStaves(index1, index2); }
  static void Clear() { current_.Clear(); }

 private:
  static inline ScoreClipboard current_;
};

}  // namespace melodeck
