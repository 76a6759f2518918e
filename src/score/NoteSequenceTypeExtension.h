#pragma once

#include <optional>
#include <vector>

#include "score/Note.h"
#include "score/NoteSequenceType.h"

namespace melodeck {

class NoteSequenceTypeExtension {
 public:
  // New pitchless notes of the pattern; none for an undefined value.
  [[nodiscard]] static std::optional<std::vector<NotePtr>> GetNote(NoteSequenceType noteType);
  [[nodiscard]] static bool IsRest(NoteSequenceType noteType);
};

}  // namespace melodeck
