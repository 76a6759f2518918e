#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "score/KeySignatureMode.h"

namespace melodeck {

class KeySignature {
 public:
  KeySignatureMode Mode = KeySignatureMode::Major;
  // Sharps when positive, flats when negative; within -7..7.
  int Fifths = 0;

  // B E A D G C F: the order in which flats are added (sharps in reverse).
  static constexpr std::array<int, 7> fullAccidentalsOrder{6, 2, 5, 1, 4, 0, 3};

  KeySignature() = default;
  KeySignature(KeySignatureMode mode, int fifths) : Mode(mode), Fifths(fifths) {}

  // The steps of the key's accidentals in drawing order; none for a key without any.
  [[nodiscard]] std::optional<std::vector<int>> GetAccidentalsOrder() const;
  [[nodiscard]] bool AffectsStep(int step) const;
  [[nodiscard]] static int SemitoneToFifth(int semitone);
  [[nodiscard]] int FifthsToSemitone() const;
  [[nodiscard]] static int CalculateKeySignatureFifthsForTranspose(int initialSemitone, int value);
  [[nodiscard]] bool Equals(const KeySignature& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const { return static_cast<int>(Mode) * 92821 + Fifths; }
  [[nodiscard]] std::string ToString() const;

  bool operator==(const KeySignature&) const = default;
};

}  // namespace melodeck
