#pragma once

namespace melodeck {

// The sixteen General MIDI families, then the family of the drum kit and the solfège voice.
enum class InstrumentFamily : int {
  Piano = 0,
  ChromaticPercussion = 1,
  Organ = 2,
  Guitar = 3,
  Bass = 4,
  Strings = 5,
  Ensemble = 6,
  Brass = 7,
  Reed = 8,
  Pipe = 9,
  SynthLead = 10,
  SynthPad = 11,
  SynthEffects = 12,
  Ethnic = 13,
  Percussive = 14,
  SoundEffects = 15,
  Brevanta = 16,
};

inline constexpr int InstrumentFamilyCount = 17;

}  // namespace melodeck
