/*
 * Holds a clef as a small value, a type plus an octave shift; equality and hash use the same two
 * fields, so equal clefs hash alike.
 */
#pragma once

#include <string>

#include "score/ClefType.h"

namespace melodeck {

class Clef {
 public:
  // The type is qualified because the member hides the enum's name inside the class.
  melodeck::ClefType ClefType = melodeck::ClefType::Treble;
  // Octaves added to every note read on this clef.
  int OctaveChange = 0;

  Clef() = default;
  Clef(melodeck::ClefType clefType, int octaveChange) : ClefType(clefType), OctaveChange(octaveChange) {}

  [[nodiscard]] int OctaveOfMiddleNote() const;
  [[nodiscard]] bool Equals(const Clef& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const { return static_cast<int>(ClefType) * 92821 + OctaveChange; }
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Clef&) const = default;
};

}  // namespace melodeck
