#pragma once

#include <cstdint>

#include "io/midi/MidiEventCollection.h"
#include "score/Score.h"

namespace melodeck {

// A score as the events of a format-1 Standard MIDI File: a conductor track with the title, the
// author and the tempo, time and key changes, then one track per staff with its name, program,
// port and notes. Repeats are played out as playback plays them and ties joined into single notes.
// Reads the score only. Values a MIDI file cannot hold throw MidiValueException, ties that cannot
// be joined MidiExportException.
class MidiScoreExporter {
 public:
  static constexpr int TicksPerQuarterNote = 960;
  static constexpr int Velocity = 80;

  [[nodiscard]] static MidiEventCollection Export(const Score& score);

  // Quarter notes to ticks, rounded half to even.
  [[nodiscard]] static int64_t GetTicks(float duration);
  // Truncated, and held to the 24 bits of the tempo event; a tempo of 0 or less throws.
  [[nodiscard]] static int64_t MicrosecondsPerQuarterNote(float bpm);
  [[nodiscard]] static int NoteNumber(const Pitch& pitch) { return pitch.ToTotalSemitones() + 12; }
};

}  // namespace melodeck
