#pragma once

#include <vector>

#include "editing/ScoreClipboard.h"
#include "engine/state/Instance.h"

namespace melodeck {

// The editor's clipboard, reached statically; the editor resizes it to the staff count whenever a
// score is installed and after part and staff changes. Main thread only.
class ClipboardManager {
 public:
  // What the facade forwards to; the application object owns one, a test fixture its own.
  using Scope = engine::Instance<ScoreClipboard>::Scope;

  using StaffClipboard = melodeck::StaffClipboard;
  using NoteIndexesPerStaff = ScoreClipboard::NoteIndexesPerStaff;

  ClipboardManager() = delete;

  [[nodiscard]] static ScoreClipboard& Current() { return engine::Instance<ScoreClipboard>::Get(); }

  static void Copy(const Score& score, const std::vector<int>& selectedMeasureIndexes,
                   const std::vector<bool>& shouldCopyFromStaff, const NoteIndexesPerStaff& selectedNoteIndexes) {
    Current().Copy(score, selectedMeasureIndexes, shouldCopyFromStaff, selectedNoteIndexes);
  }
  [[nodiscard]] static bool HasContents() { return Current().HasContents(); }
  [[nodiscard]] static std::vector<std::vector<MeasurePtr>> AcquireStavesMeasures() { return Current().AcquireStavesMeasures(); }
  [[nodiscard]] static std::vector<std::vector<NotePtr>> AcquireStavesNotes() { return Current().AcquireStavesNotes(); }
  [[nodiscard]] static std::vector<std::vector<float>> AcquireStavesNoteGroupTimes() {
    return Current().AcquireStavesNoteGroupTimes();
  }
  [[nodiscard]] static std::vector<std::vector<int>> AcquireStavesMeasureGroupSizes() {
    return Current().AcquireStavesMeasureGroupSizes();
  }
  [[nodiscard]] static std::vector<std::vector<int>> AcquireStavesNoteGroupSizes() {
    return Current().AcquireStavesNoteGroupSizes();
  }
  [[nodiscard]] static std::vector<std::vector<float>> CalculateNoteTimes() { return Current().CalculateNoteTimes(); }
  static void SetSize(int nElements) { Current().SetSize(nElements); }
  static void AddStaff(int index) { Current().AddStaff(index); }
  static void RemoveStaff(int index) { Current().RemoveStaff(index); }
  static void SwapStaves(int index1, int index2) { Current().SwapStaves(index1, index2); }
  static void Clear() { Current().Clear(); }
};

}  // namespace melodeck
