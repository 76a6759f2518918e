#pragma once

namespace melodeck {

// The steps of a commit after the undo step is recorded. Flags.
enum class CleanupType : int {
  None = 0,
  // Deselect all notes and all decorators.
  DeselectAll = 1,
  // Redraw the highlights of the current selection.
  Reselect = 2,
  // Redraw the changed measures with a full layout pass.
  Reload = 4,
  // Redraw only the pitches and accidentals of the changed measures.
  ReloadPitches = 8,
  // Select the given notes or measures.
  Select = 16,
  // Rebuild every drawn tie and slur.
  ProcessAllTiesAndSlurs = 256,
};

[[nodiscard]] constexpr CleanupType operator|(CleanupType a, CleanupType b) {
  return static_cast<CleanupType>(static_cast<int>(a) | static_cast<int>(b));
}
[[nodiscard]] constexpr bool HasFlag(CleanupType flags, CleanupType flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace melodeck
