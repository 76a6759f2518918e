#pragma once

#include <array>

#include "score/ClefType.h"

namespace melodeck {

// Where a clef sits and where its notes and key-signature accidentals go on the five lines.
class ClefTypeExtensions {
 public:
  [[nodiscard]] static int ToStaffLine(ClefType clefType);
  [[nodiscard]] static int ToneOfReferenceNote(ClefType clefType);
  [[nodiscard]] static int OctaveOfReferenceNote(ClefType clefType);
  [[nodiscard]] static int ToneOfMiddleNote(ClefType clefType);
  [[nodiscard]] static int OctaveOfMiddleNote(ClefType clefType);
  // Six directions (+1 above, -1 below the previous accidental), a new array on every call.
  [[nodiscard]] static std::array<int, 6> KeySignatureSharpOrder(ClefType clefType);
  [[nodiscard]] static std::array<int, 6> KeySignatureFlatOrder(ClefType clefType);
};

}  // namespace melodeck
