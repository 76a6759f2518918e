/*
 * Builds the measures of a score from the meta events of one track. Events are taken in time
 * order, and measures are appended until the last one holds the current event, which then changes
 * that measure. Each new measure is generated from the one before, so key, time signature and
 * tempo carry on until the next change. Time signatures and keys out of range throw, while a tempo
 * is clamped.
 */
#include <cmath>

#include "io/midi/MidiImportException.h"
#include "io/midi/MidiScoreImporter.h"
#include "score/ModelText.h"
#include "score/TempoRange.h"

namespace melodeck {

namespace {

// Treble clef, C major, 4/4 at 120 (the Standard MIDI File tempo until a tempo event), one rest of
// the measure laid out.
MeasurePtr FirstMeasure() {
  Measure attributes;
  attributes.Clef = Clef(ClefType::Treble, 0);
  attributes.KeySignature = KeySignature(KeySignatureMode::Major, 0);
  attributes.TimeSignature = TimeSignature(4, 4);
  attributes.Bpm = MidiScoreImporter::DefaultBpm;
  return Measure::GenerateEmptyMeasure(attributes);
}

// Brought into the tempo dialog's range: a file may ask for up to 60 million quarters a minute.
float BpmOf(int64_t microsecondsPerQuarterNote) {
  // There are 60 million microseconds in a minute, so 500000 per quarter gives 120.
  const auto bpm = static_cast<float>(60000000.0 / static_cast<double>(microsecondsPerQuarterNote));
  // Files store whole microseconds, so a tempo often comes back slightly high: 140 is stored as
  // 428571 and read as about 140.0001. Less than 0.01 above a whole number is dropped, while 120.5
  // stays.
  const float whole = std::floor(bpm);
  return TempoRange::Clamp(bpm - whole < 0.01f ? whole : bpm);
}

void SetTimeSignature(Measure& measure, const MidiEvent& event) {
  const int numerator = event.Numerator();
  const int power = event.DenominatorPower();
  if (numerator == 0) throw MidiImportException("a time signature of 0 beats");
  // Keeps the shift below at 256 or less.
  if (power > 8) throw MidiImportException("a time signature whose beat is 2 to the power " + std::to_string(power));
  measure.TimeSignature = TimeSignature(numerator, 1 << power);
  // The rest laid out for the old signature no longer fits, so the content is generated again. The
  // change applies to the whole measure, even when the event falls in the middle of it.
  measure.Notes = Measure::GenerateEmptyMeasure(measure)->Notes;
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
  // Where the last measure starts, in quarter notes. Its end is worked out anew on each call,
  // because a time signature event can change the length of that measure.
  double start = 0.0;
  auto end = [&] { return start + measures.back()->TimeSignature.Length(); };
  auto append = [&] {
    // Without this limit, one event at a very late tick would fill memory with empty measures.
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
    // At 480 ticks per quarter, tick 1920 is time 4, the end of a first 4/4 measure, so an event
    // there opens the second. The loop after the events needs a time beyond the end, so a track
    // that stops exactly on a bar line gets no empty measure from it.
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
  // When several events carry a title or author, the last one has won.
  score.Title = title ? *title : ModelText::Translate("default-title-imported-midi-score");
  score.Author = author.value_or("");
  return measures;
}

}  // namespace melodeck
