#pragma once

#include <compare>
#include <cstddef>
#include <string>

namespace melodeck {

// A written pitch: letter step, octave and alteration kept apart, so C sharp and D flat differ.
class Pitch {
 public:
  int Octave = 0;
  int Step = 0;
  int Alter = 0;

  Pitch() = default;
  Pitch(int octave, int step, int alter) : Octave(octave), Step(step), Alter(alter) {}
  // The pitch of a semitone index, spelled with sharps.
  explicit Pitch(int index);

  // Brings Step into 0..6 by moving whole octaves.
  void NormalizePitch();
  // Re-spells the pitch from its total semitones with sharps.
  void SimplifyPitch();

  [[nodiscard]] int ToTotalSemitones() const;
  [[nodiscard]] int ToTotalStep() const;
  // Concert pitch: A4 is 440 Hz.
  [[nodiscard]] float GetFrequency() const;
  // Sound first, then octave, step and alteration.
  [[nodiscard]] int CompareTo(const Pitch& other) const;
  [[nodiscard]] bool Equals(const Pitch& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  // A key shared by every pitch on the same staff position.
  [[nodiscard]] static int SpecialHashCode(const Pitch& pitch);
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Pitch&) const = default;
};

}  // namespace melodeck
