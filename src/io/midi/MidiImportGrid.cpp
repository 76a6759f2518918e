#include <cmath>

#include "io/midi/MidiImportException.h"
#include "io/midi/MidiScoreImporter.h"
#include "score/ModelText.h"

namespace melodeck {

namespace {

MeasurePtr FirstMeasure() {
  auto measure = std::make_shared<Measure>();
  measure->Clef = Clef(ClefType::Treble, 0);
  measure->KeySignature = KeySignature(KeySignatureMode::Major, 0);
  measure->TimeSignature = TimeSignature(4, 4);
  measure->Bpm = 60.0f;
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(measure->TimeSignature.Length());
  measure->Notes.push_back(rest);
  measure->FixRests(0, -1);
  return measure;
}

float BpmOf(int64_t microsecondsPerQuarterNote) {
  const auto bpm = static_cast<float>(60000000.0 / static_cast<double>(microsecondsPerQuarterNote));
  const float whole = std::floor(bpm);
  return bpm - whole < 0.01f ? whole : bpm;
}

void SetTimeSignature(Measure& measure, const MidiEvent& event) {
  const int numerator = event.Numerator();
  const int power = event.DenominatorPower();
  if (numerator == 0) throw MidiImportException("a time signature of 0 beats");
  if (power > 8) throw MidiImportException("a time signature whose beat is 2 to the power " + std::to_string(power));
  measure.TimeSignature = TimeSignature(numerator, 1 << power);
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(measure.TimeSignature.Length());
  measure.Notes = {rest};
  measure.FixRests(0, -1);
}

void SetKeySignature(Measure& measure, const MidiEvent& event) {
  const int fifths = event.SharpsFlats();
  if (fifths < -7 || fifths > 7) throw MidiImportException("a key signature of " + std::to_string(fifths) + " fifths");
  measure.KeySignature = KeySignature(event.IsMinor() ? KeySignatureMode::Minor : KeySignatureMode::Major, fifths);
}

}  // namespace

std::vector<MeasurePtr> MidiScoreImporter::BuildScoreStructureFromTrackMetaEvents(const std::vector<MidiEvent>& track,
                                                                                 int ticksPerQuarterNote,
                                                                                 int64_t endTime, Score& score) {
  std::vector<MeasurePtr> measures{FirstMeasure()};
  double start = 0.0;
  auto end = [&] { return start + measures.back()->TimeSignature.Length(); };
  auto append = [&] {
    if (static_cast<int>(measures.size()) >= MaxMeasures) {
      throw MidiImportException("the file needs more than " + std::to_string(MaxMeasures) + " measures");
    }
    start = end();
    measures.push_back(Measure::GenerateEmptyMeasure(*measures.back()));
  };
  auto quarterNotes = [&](int64_t ticks) { return static_cast<double>(ticks) / ticksPerQuarterNote; };

  std::optional<std::string> title;
  std::optional<std::string> author;
  for (const MidiEvent& event : track) {
    if (!event.IsMeta()) continue;
    const double time = quarterNotes(event.AbsoluteTime);
    while (time >= end() - Eps) append();
    Measure& last = *measures.back();
    switch (static_cast<MetaEventType>(event.MetaType)) {
      case MetaEventType::SequenceTrackName: title = event.TextAsUtf8(); break;
      case MetaEventType::Copyright: author = event.TextAsUtf8(); break;
      case MetaEventType::SetTempo:
        // A tempo of 0 microseconds has no speed; it is passed over.
        if (event.MicrosecondsPerQuarterNote() > 0) last.Bpm = BpmOf(event.MicrosecondsPerQuarterNote());
        break;
      case MetaEventType::TimeSignature: SetTimeSignature(last, event); break;
      case MetaEventType::KeySignature: SetKeySignature(last, event); break;
      default: break;
    }
  }
  while (quarterNotes(endTime) > end() + Eps) append();
  score.Title = title ? *title : ModelText::Translate("default-title-imported-midi-score");
  score.Author = author.value_or("");
  return measures;
}

}  // namespace melodeck
