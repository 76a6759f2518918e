/*
 * Converts a score into a part-wise MusicXML document. Export checks the score, fills the header
 * and the part list, then walks the parts measure by measure. ExportMeasure builds each measure
 * from tempo, attributes and barlines, then appends the notes staff by staff. The part list has to
 * exist before that walk, which takes the part ids from it. Measures must be exported in order,
 * because the kind of the last repeat sign is carried from one to the next.
 */
#include "io/musicxml/exporter/MusicXmlExport.h"

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/musicxml/MusicXmlWriter.h"
#include "score/ClefTypeExtensions.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "io/common/IoText.h"
#include "score/ModelText.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

// The General MIDI percussion channel.
constexpr int DrumChannel = 10;
constexpr int LastChannel = 16;

std::string ModeName(KeySignatureMode mode) { return mode == KeySignatureMode::Minor ? "minor" : "major"; }

// The first attributes entry of the measure, made when it is missing.
MeasureAttributes& AttributesEntry(MeasurePartWise& xmlMeasure) {
  if (!xmlMeasure.Attributes) xmlMeasure.Attributes.emplace();
  if (xmlMeasure.Attributes->empty()) xmlMeasure.Attributes->emplace_back();
  // The reference points into the vector, so it holds only until another entry is added.
  return xmlMeasure.Attributes->front();
}

// The first barline at that location, made and added when there is none.
Barline& BarlineAt(std::vector<Barline>& barlines, const char* location) {
  for (Barline& barline : barlines) {
    if (barline.Location == location) return barline;
  }
  // Adding may move the vector's contents, so a reference from an earlier call must not be used
  // afterwards.
  Barline& barline = barlines.emplace_back();
  barline.Location = location;
  return barline;
}

}  // namespace

ScorePartWise MusicXmlExport::Export(const Score& score, const DateTime& encodingDate) {
  // These checks come first because the code below calls front() on staves and reads measure 0.
  // Only the first staff is checked here; the further staves are indexed by the same j and need at
  // least as many measures.
  if (score.Parts.empty()) throw MusicXmlFormatException("a score without parts");
  for (const PartPtr& part : score.Parts) {
    if (part->Staves.empty() || part->Staves.front()->Measures.empty()) {
      throw MusicXmlFormatException("a part without measures");
    }
  }

  ScorePartWise document;
  document.Work = Work{MusicXmlScoreExporter::ReplaceUnsupportedCharacters(score.Title).value_or("")};
  Encoding encoding;
  encoding.Software = ModelText::Replace(IoText::Get("musicxml-software"), 0, IoText::Get("app-name"));
  encoding.EncodingDate = encodingDate;
  document.Identification = Identification();
  document.Identification->Encoding = encoding;
  // An absent or empty author leaves Creator unset instead of naming an empty composer.
  if (score.Author && !score.Author->empty()) {
    document.Identification->Creator = Creator{"composer", MusicXmlScoreExporter::ReplaceUnsupportedCharacters(score.Author)};
  }
  AddPartList(score, document);

  for (size_t p = 0; p < score.Parts.size(); ++p) {
    const Part& part = *score.Parts[p];
    PartWisePart& xmlPart = document.Parts.emplace_back();
    // AddPartList adds one entry per part in the same order, so index p finds the matching id.
    xmlPart.Id = document.PartList->ScoreParts[p].Id.value_or("");
    const size_t measureCount = part.Staves.front()->Measures.size();
    for (size_t j = 0; j < measureCount; ++j) xmlPart.Measures.push_back(ExportMeasure(part, p == 0, j));
  }
  return document;
}

// Declares the parts as "P1", "P2" and so on, and deals out MIDI channels with a running counter.
// A drum part moves the counter too: piano, drums, bass get channels 1, 10 and 11.
void MusicXmlExport::AddPartList(const Score& score, ScorePartWise& document) {
  document.PartList = PartList();
  int channel = 1;
  for (size_t p = 0; p < score.Parts.size(); ++p) {
    const Part& part = *score.Parts[p];
    const std::string id = "P" + std::to_string(p + 1);
    ScorePart scorePart;
    scorePart.Id = id;
    if (part.Instrument == PartInstrumentType::SolfegeVoice) {
      // Other software has no sung solfège: the part goes out as a piano.
      const std::string piano = PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::AcousticGrandPiano);
      scorePart.PartName = MusicXmlScoreExporter::ReplaceUnsupportedCharacters(piano);
      scorePart.PartAbbreviation = scorePart.PartName;
    } else {
      scorePart.PartName = MusicXmlScoreExporter::ReplaceUnsupportedCharacters(part.Name);
      scorePart.PartAbbreviation = MusicXmlScoreExporter::ReplaceUnsupportedCharacters(part.AbbreviatedName);
    }
    // The MIDI entry below must carry the same id, "P1-I1" for the first part, since MusicXML ties
    // the two together by it.
    scorePart.ScoreInstrument = ScoreInstrument{id + "-I1", std::string()};
    MidiInstrument midi;
    midi.Id = id + "-I1";
    if (part.Instrument == PartInstrumentType::Drums) {
      midi.MidiChannel = DrumChannel;
      midi.MidiProgram = 1;
    } else {
      // Channels 1 to 16 but the percussion channel, from 1 again after 16.
      if (channel > LastChannel) channel = 1;
      // After channel 9 the counter stands at 10 and moves on to 11; after 16 it stands at 17 and
      // has already gone back to 1.
      if (channel == DrumChannel) ++channel;
      midi.MidiChannel = channel;
      // MusicXML counts programs from 1, so instrument value 0 becomes 1. The solfège voice gets
      // 1, the piano its name was replaced with.
      midi.MidiProgram = part.Instrument == PartInstrumentType::SolfegeVoice ? 1 : static_cast<int>(part.Instrument) + 1;
    }
    channel = midi.MidiChannel + 1;
    scorePart.MidiInstrument = midi;
    document.PartList->ScoreParts.push_back(std::move(scorePart));
  }
}

MeasurePartWise MusicXmlExport::ExportMeasure(const Part& part, bool isFirstPart, size_t j) {
  const Staff& firstStaff = *part.Staves.front();
  MeasurePartWise xmlMeasure;
  xmlMeasure.Number = static_cast<int32_t>(j + 1);

  const Measure& first = *firstStaff.Measures[j];
  // Tempo goes into the first part only, at its first measure and wherever it changes. Testing j
  // == 0 first keeps j - 1 from wrapping around.
  if (isFirstPart && (j == 0 || first.Bpm != firstStaff.Measures[j - 1]->Bpm)) {
    MeasureDirection direction;
    direction.DirectionType = MeasureDirectionType{Metronome{"quarter", MusicXmlWriter::DecimalText(first.Bpm)}};
    direction.Sound = MeasureSound{first.Bpm};
    xmlMeasure.Directions = std::vector<MeasureDirection>{direction};
  }
  AddAttributes(part, j, divisions_, xmlMeasure);
  AddBarlines(firstStaff, j, xmlMeasure);

  int previousStaffDuration = 0;
  const bool severalStaves = part.Staves.size() >= 2;
  for (size_t s = 0; s < part.Staves.size(); ++s) {
    // Each further staff starts where the measure starts, as other readers need it.
    if (s > 0 && previousStaffDuration > 0) xmlMeasure.MeasureElements.emplace_back(Backup{previousStaffDuration});
    const int staffNumber = severalStaves ? static_cast<int>(s) + 1 : 0;
    previousStaffDuration = AddNotes(*part.Staves[s]->Measures[j], staffNumber, xmlMeasure.MeasureElements);
  }
  return xmlMeasure;
}

// Writes clefs, key and time at the first measure and later only where they change. All of them
// share one entry made on first need, so a measure without changes keeps Attributes absent.
void MusicXmlExport::AddAttributes(const Part& part, size_t j, int divisions, MeasurePartWise& xmlMeasure) {
  if (j == 0) AttributesEntry(xmlMeasure).Divisions = divisions;
  for (size_t s = 0; s < part.Staves.size(); ++s) {
    const auto& measures = part.Staves[s]->Measures;
    const Measure& measure = *measures[j];
    if (j == 0 || !(measure.Clef == measures[j - 1]->Clef)) {
      MeasureAttributes& entry = AttributesEntry(xmlMeasure);
      if (!entry.Clefs) entry.Clefs.emplace();
      Clef clef;
      // Only staves whose clef changed are listed, so the number, counted from 1, has to say which
      // staff is meant.
      clef.Number = static_cast<int32_t>(s) + 1;
      clef.Sign = std::string(1, MusicXmlScoreExporter::toneToToneName(
                                     ClefTypeExtensions::ToneOfReferenceNote(measure.Clef.ClefType)));
      clef.Line = ClefTypeExtensions::ToStaffLine(measure.Clef.ClefType);
      clef.OctaveChange = measure.Clef.OctaveChange;
      entry.Clefs->push_back(std::move(clef));
    }
  }
  if (j == 0 && part.Staves.size() >= 2) AttributesEntry(xmlMeasure).NStaves = static_cast<int32_t>(part.Staves.size());
  for (const StaffPtr& staff : part.Staves) {
    const Measure& measure = *staff->Measures[j];
    if (j == 0 || !(measure.KeySignature == staff->Measures[j - 1]->KeySignature)) {
      AttributesEntry(xmlMeasure).Key = Key{measure.KeySignature.Fifths, ModeName(measure.KeySignature.Mode)};
    }
  }
  const auto& firstMeasures = part.Staves.front()->Measures;
  // The first staff's time signature stands for the whole part.
  if (j == 0 || !(firstMeasures[j]->TimeSignature == firstMeasures[j - 1]->TimeSignature)) {
    Time time;
    time.Beats = firstMeasures[j]->TimeSignature.NBeats;
    time.BeatType = firstMeasures[j]->TimeSignature.Beat;
    AttributesEntry(xmlMeasure).Time = time;
  }
}

void MusicXmlExport::AddBarlines(const Staff& firstStaff, size_t j, MeasurePartWise& xmlMeasure) {
  // Makes the list present even if no barline gets added.
  std::vector<Barline>& barlines = xmlMeasure.Barlines.emplace();
  const Measure& measure = *firstStaff.Measures[j];
  const Measure* previous = j > 0 ? firstStaff.Measures[j - 1].get() : nullptr;
  // A missing neighbour counts as a boundary, so an ending also opens at the first measure and
  // closes at the last.
  const Measure* next = j + 1 < firstStaff.Measures.size() ? firstStaff.Measures[j + 1].get() : nullptr;
  const int ending = measure.RepeatEndingNumber;

  if (measure.HasRepeatStart) {
    Barline& barline = barlines.emplace_back();
    barline.Location = "left";
    barline.BarStyle = "heavy-light";
    barline.Repeat = BarlineRepeat{"forward"};
    lastRepeatSignWasStart_ = true;
  }
  // An ending opens where its number differs from the previous measure's: numbers 1, 1, 2 open at
  // the first and third measures. BarlineAt reuses a left barline that already carries a repeat
  // start.
  if (ending >= 1 && (!previous || previous->RepeatEndingNumber != ending)) {
    BarlineAt(barlines, "left").Ending = BarlineEnding{ending, "start"};
  }
  if (ending >= 1 && (!next || next->RepeatEndingNumber != ending)) {
    Barline& barline = barlines.emplace_back();
    barline.Location = "right";
    // Must be read before the backward repeat below clears the flag. With a first ending that
    // closes on a repeat and a second one after it, the first still sees the start and gets
    // "stop"; the second sees the backward sign and gets "discontinue".
    barline.Ending = BarlineEnding{ending, lastRepeatSignWasStart_ ? "stop" : "discontinue"};
  }
  // The part's last measure gets the closing bar style even without a repeat, on the same right
  // barline that may already hold an ending.
  if (measure.HasRepeatEnd || !next) {
    Barline& barline = BarlineAt(barlines, "right");
    barline.BarStyle = "light-heavy";
    if (measure.HasRepeatEnd) {
      barline.Repeat = BarlineRepeat{"backward"};
      lastRepeatSignWasStart_ = false;
    }
  }
}

}  // namespace melodeck::MusicXml
