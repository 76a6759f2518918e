#pragma once

#include <cstdint>
#include <vector>

#include "io/midi/MidiEventCollection.h"
#include "io/midi/PendingNoteInfo.h"
#include "score/Score.h"

namespace melodeck {

// A new score from a Standard MIDI File: the measure grid from track 0's meta events and the tempo
// events of every track, one staff per track from the first track with notes on (neighbouring
// tracks of one channel sharing a part), and each track's freely overlapping notes cut into one
// line of notes and chords joined by ties.
// Malformed content throws MidiImportException; failures of the score model propagate.
class MidiScoreImporter {
 public:
  // Quarter notes: shorter notes are dropped, and timing noise below it is absorbed.
  static constexpr float MIN_NOTE_LENGTH = 0.009f;
  // A thirty-second of a quarter note, the grid the noise is measured against.
  static constexpr float DIVISOR_FOR_SHORT_LENGTHS = 0.03125f;
  // Quarter notes: the tolerance of the measure grid.
  static constexpr double Eps = 0.0001;
  // Quarter notes per minute before the first tempo event, the Standard MIDI File default.
  static constexpr float DefaultBpm = 120.0f;
  // The measure grid never grows past this many measures.
  static constexpr int MaxMeasures = 10000;
  // Nor the score past this many measures over all its staves.
  static constexpr int64_t MaxMeasuresInScore = 1000000;
  // A part gets at most this many staves, as the MusicXML import allows.
  static constexpr int MaxStavesPerPart = 16;
  // More notes than this sounding at once in one track are refused: every note-on walks them all,
  // and every chord joins them all.
  static constexpr size_t MaxNotesSoundingTogether = 256;

  // The notes of one track and, for each, the silence before it in quarter notes.
  struct TrackNotes {
    std::vector<NotePtr> Notes;
    std::vector<float> Intervals;
  };

  [[nodiscard]] static ScorePtr Import(MidiEventCollection midiFile, float minRestLength);

  // Ticks per quarter x 0.009, rounded half to even: notes of this length or less are dropped.
  [[nodiscard]] static int64_t MinimumNoteLength(int ticksPerQuarterNote);
  // Sets the score's title and author and returns the measures; `track` holds the conductor's
  // meta events in time order.
  [[nodiscard]] static std::vector<MeasurePtr> BuildScoreStructureFromTrackMetaEvents(
      const std::vector<MidiEvent>& track, int ticksPerQuarterNote, int64_t endTime, Score& score);
  [[nodiscard]] static TrackNotes ReadNotesAndIntervalsFromTrack(const std::vector<MidiEvent>& track,
                                                                 int ticksPerQuarterNote);
  // Lengthens notes by the remainders of the silences after them below MIN_NOTE_LENGTH.
  static void AbsorbTimingNoise(TrackNotes& trackNotes);
  // Rests re-laid, and single notes respelled by the key (sharps as flats in flat keys).
  static void FixScore(Score& score);
  // Rests shorter than minRestLength merged into the entry before (after, for a measure's first).
  static void FixSmallNotes(Score& score, float minRestLength);
};

}  // namespace melodeck
