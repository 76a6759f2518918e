#pragma once

#include <string>

#include "engine/math/Color.h"

namespace melodeck {

// Conversions between steps (C..B = 0..6), semitones, letters, names and step colours.
class NoteUtils {
 public:
  static constexpr int TonesInOctave = 7;
  static constexpr int SemitonesInOctave = 12;

  // Non-negative remainder of a semitone index, 0..11.
  [[nodiscard]] static int IndexToSemitone(int noteIndex);
  [[nodiscard]] static int IndexToTone(int noteIndex);
  // Floor division of a semitone index by 12.
  [[nodiscard]] static int IndexToOctave(int noteIndex);
  [[nodiscard]] static bool IsAccidental(int semitone);
  [[nodiscard]] static int SemitoneToNonAccidentalSemitone(int semitone);
  [[nodiscard]] static int SemitoneToTone(int semitone);
  [[nodiscard]] static int ToneToSemitone(int toneInOctave);
  [[nodiscard]] static char16_t ToneToToneName(int toneInOctave);
  [[nodiscard]] static std::string SemitoneToName(int semitone);
  [[nodiscard]] static int ToneDifference(int tone, int octave, int referenceTone, int referenceOctave);
  [[nodiscard]] static engine::Color ToneToColor(int tone);

  // Floor division and non-negative modulo for the negative indexes of pitch arithmetic.
  [[nodiscard]] static int FloorDiv(int a, int b);
  [[nodiscard]] static int Mod(int a, int b);
};

}  // namespace melodeck
