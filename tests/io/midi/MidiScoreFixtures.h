#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "io/midi/MidiEventCollection.h"
#include "io/midi/MidiFileReader.h"
#include "io/midi/MidiFileWriter.h"
#include "score/Score.h"
#include "score/support/ScoreBuilders.h"

// Scores and event summaries for the MIDI tests.
namespace midi_test {

// A pitch by its MIDI note number.
inline melodeck::Pitch P(int noteNumber) { return melodeck::Pitch(noteNumber - 12); }

inline melodeck::NotePtr N(float value, int noteNumber) { return score_test::MakeNote(value, P(noteNumber)); }

inline melodeck::NotePtr Tie(melodeck::NotePtr note, bool start, bool end) {
  for (int k = 0; k < note->GetNoteCount(); ++k) {
    note->GetNote(k).IsStartOfTie = start;
    note->GetNote(k).IsEndOfTie = end;
  }
  return note;
}

inline melodeck::MeasurePtr Bar(std::vector<melodeck::NotePtr> notes, float bpm = 120,
                                melodeck::TimeSignature ts = melodeck::TimeSignature(4, 4)) {
  auto measure = score_test::MakeMeasure(ts, std::move(notes));
  measure->Bpm = bpm;
  return measure;
}

inline melodeck::StaffPtr StaffOf(std::vector<melodeck::MeasurePtr> measures) {
  auto staff = std::make_shared<melodeck::Staff>();
  staff->Measures = std::move(measures);
  return staff;
}

inline melodeck::PartPtr PartOf(const std::string& name, melodeck::PartInstrumentType instrument,
                                std::vector<melodeck::StaffPtr> staves) {
  auto part = score_test::MakePart(name, std::move(staves));
  part->Instrument = instrument;
  return part;
}

inline melodeck::ScorePtr ScoreOf(std::vector<melodeck::PartPtr> parts) {
  return std::make_shared<melodeck::Score>(std::move(parts));
}

// A sounding note of a track: start tick, length in ticks, note number.
using Sounding = std::tuple<int64_t, int64_t, int>;

// The collection prepared, written and read back, as the exported file is.
inline melodeck::MidiEventCollection WrittenAndRead(melodeck::MidiEventCollection collection) {
  collection.PrepareForExport();
  return melodeck::MidiFileReader::Read(melodeck::MidiFileWriter::Write(collection));
}

inline std::vector<Sounding> Notes(const std::vector<melodeck::MidiEvent>& track) {
  std::vector<Sounding> notes;
  for (const auto& e : track) {
    if (e.IsNoteOn() && e.NoteLength) notes.emplace_back(e.AbsoluteTime, *e.NoteLength, e.NoteNumber());
  }
  return notes;
}

}  // namespace midi_test
