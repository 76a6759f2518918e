/*
 * Adds the clef's own octave shift to the table octave of its middle-line note: Treble shifted by
 * -1 gives 4 - 1 = 3.
 */
#include "score/Clef.h"

#include "score/ClefTypeExtensions.h"

namespace melodeck {

int Clef::OctaveOfMiddleNote() const { return ClefTypeExtensions::OctaveOfMiddleNote(ClefType) + OctaveChange; }

std::string Clef::ToString() const {
  return "[Clef Type: " + EnumName(ClefType) + ", Octave Change: " + std::to_string(OctaveChange) + "]";
}

}  // namespace melodeck
