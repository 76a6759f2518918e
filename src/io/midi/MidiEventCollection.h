#pragma once

#include <vector>

#include "io/midi/MidiEvent.h"

namespace melodeck {

// The tracks of a Standard MIDI File, each a list of events at absolute times in ticks.
class MidiEventCollection {
 public:
  MidiEventCollection(int midiFileType, int deltaTicksPerQuarterNote);

  [[nodiscard]] int MidiFileType() const { return midiFileType_; }
  [[nodiscard]] int DeltaTicksPerQuarterNote() const { return deltaTicksPerQuarterNote_; }
  [[nodiscard]] int Tracks() const { return static_cast<int>(tracks_.size()); }
  [[nodiscard]] const std::vector<MidiEvent>& operator[](int track) const { return tracks_.at(static_cast<size_t>(track)); }
  [[nodiscard]] std::vector<MidiEvent>& operator[](int track) { return tracks_.at(static_cast<size_t>(track)); }

  // Appends an empty track and returns its index.
  int AddTrack();
  void AddEvent(int track, MidiEvent event) { (*this)[track].push_back(std::move(event)); }

  // Each track sorted by time (stable; at equal times meta events first), one end-of-track at its
  // end, at the time of its last event or of a later end-of-track; tracks with no other event dropped.
  void PrepareForExport();
  // A format-0 file becomes format 1: every event that is not a channel message in track 0, then one
  // track per channel in channel order, tracks without events left out. Other formats stay as they are.
  void ConvertToFormat1();

 private:
  int midiFileType_;
  int deltaTicksPerQuarterNote_;
  std::vector<std::vector<MidiEvent>> tracks_;
};

}  // namespace melodeck
