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

// The export fixture: a two-staff piano part named in Chinese, an unnamed drum part, a cello part
// whose second staff holds only rests, and a solfège part; a repeat with two endings, a tempo change
// in measure 3 and a time and key change in measure 4, a tied chord and a septuplet.
inline melodeck::ScorePtr ShowcaseScore() {
  using namespace melodeck;
  auto measures = [](std::vector<std::vector<NotePtr>> contents) {
    std::vector<MeasurePtr> bars;
    const float bpms[] = {100, 100, 120, 120};
    for (size_t i = 0; i < contents.size(); ++i) {
      bars.push_back(Bar(std::move(contents[i]), bpms[i], i == 3 ? TimeSignature(3, 4) : TimeSignature(4, 4)));
      bars.back()->KeySignature = KeySignature(KeySignatureMode::Major, i == 3 ? -1 : 1);
    }
    bars[0]->HasRepeatStart = true;
    bars[1]->RepeatEndingNumber = 1;
    bars[1]->HasRepeatEnd = true;
    bars[2]->RepeatEndingNumber = 2;
    return StaffOf(bars);
  };
  auto rest = [](float value) { return score_test::MakeRest(value); };
  std::vector<NotePtr> septuplet;
  for (int i = 0; i < 7; ++i) {
    septuplet.push_back(N(1.0f / 7, 72 + i));
    septuplet.back()->Length = Length(1.0f / 7, LengthType::Sixteenth, false, TimeModification(4, 7));
  }
  septuplet.push_back(rest(1));
  septuplet.push_back(rest(2));

  auto treble = measures({{N(1, 60), Tie(score_test::MakeChord(1, {P(67), P(64)}), true, false),
                           Tie(score_test::MakeChord(1, {P(67), P(64)}), false, true), N(1, 62)},
                          septuplet,
                          {N(4, 64)},
                          {N(3, 65)}});
  auto bass = measures({{N(4, 48)}, {N(4, 43)}, {N(2, 48), N(2, 55)}, {N(3, 41)}});
  auto drums = measures({{N(1, 36), N(1, 42), N(1, 38), N(1, 42)}, {N(1, 36), rest(3)}, {N(4, 49)}, {rest(3)}});
  auto cello = measures({{N(4, 36)}, {N(4, 43)}, {N(4, 36)}, {N(3, 41)}});
  auto silent = measures({{rest(4)}, {rest(4)}, {rest(4)}, {rest(3)}});
  auto voice = measures({{N(2, 67), N(2, 69)}, {N(4, 71)}, {N(4, 72)}, {N(3, 72)}});

  auto score = ScoreOf({PartOf("钢琴", PartInstrumentType::AcousticGrandPiano, {treble, bass}),
                        PartOf("", PartInstrumentType::Drums, {drums}),
                        PartOf("Cello", PartInstrumentType::Cello, {cello, silent}),
                        PartOf("Voice", PartInstrumentType::SolfegeVoice, {voice})});
  score->Title = "Showcase";
  score->Author = "Melodeck tests";
  return score;
}

}  // namespace midi_test
