/*
 * Converts a parsed MusicXML document, part-wise or time-wise, into a Score. Both layouts feed
 * ConvertMeasure one measure of one part at a time, in score order, because what a measure leaves
 * out is taken from the one before it. ConvertMeasure adds a measure to each staff of the part,
 * settles its attributes and then has ConvertNotes fill it. The position in p_ and m_ and the
 * divisions of each part are shared through members. Passes over the whole score follow, for
 * tempos, ties, slurs, repeats and texts.
 */
#include "io/musicxml/importer/MusicXmlImport.h"

#include <algorithm>
#include <string>

#include "engine/text/Utf8.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "score/TempoRange.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

// The first attributes entry of a part's first measure decides its staves: 2 or more, else 1.
int StavesCount(const MeasureBase& firstMeasure) {
  if (!firstMeasure.Attributes || firstMeasure.Attributes->empty()) return 1;
  const int staves = firstMeasure.Attributes->front().NStaves;
  // The limit is checked before AddStaves creates that many staves.
  if (staves > MusicXmlScoreImporter::MaxStavesPerPart) {
    throw MusicXmlFormatException("a part of " + std::to_string(staves) + " staves");
  }
  return staves >= 2 ? staves : 1;
}

// The tempo a measure gives: its own sound first, else its first direction with a tempo.
float MeasureTempo(const MeasureBase& measure) {
  // Any sound tempo other than 0 decides, even a negative one; the directions are read only when
  // there is none.
  if (measure.Sound && measure.Sound->tempo != 0.0f) return MusicXmlScoreImporter::RoundTempo(measure.Sound->tempo);
  if (measure.Directions) {
    for (const MeasureDirection& direction : *measure.Directions) {
      const float tempo = MusicXmlScoreImporter::GetBpmFromXmlMeasure(direction);
      if (tempo > 0.0f) return tempo;
    }
  }
  return 0.0f;
}

// The tempo a measure hands on to the next: its own sound, else its last direction with a tempo.
// A negative sound tempo hands on nothing.
float TempoCarriedFrom(const MeasureBase& measure) {
  if (measure.Sound && measure.Sound->tempo != 0.0f) {
    return std::max(MusicXmlScoreImporter::RoundTempo(measure.Sound->tempo), 0.0f);
  }
  if (measure.Directions) {
    // Searched backwards because the last marking is the one in force at the end of the measure.
    // With directions of 120 and then 90, MeasureTempo gives 120 for the measure itself and this
    // gives 90 for the next.
    for (auto it = measure.Directions->rbegin(); it != measure.Directions->rend(); ++it) {
      const float tempo = MusicXmlScoreImporter::GetBpmFromXmlMeasure(*it);
      if (tempo > 0.0f) return tempo;
    }
  }
  return 0.0f;
}

TimeSignature ConvertTime(const Time& time) {
  if (time.Beats < 1 || time.Beats > MusicXmlScoreImporter::MaxBeats) {
    throw MusicXmlFormatException("a time signature of " + std::to_string(time.Beats) + " beats");
  }
  return {time.Beats, time.BeatType};
}

// The clef for staff `staffNumber` (from 1) in a later attributes entry of the previous measure,
// searched from the last entry down to the second.
const Clef* LaterClefOf(const MeasureBase* previous, int staffNumber) {
  // Entry 0 is left out because ConvertMeasure has already applied it to the previous measure
  // itself. At least two entries are needed, which also keeps the unsigned index from starting
  // below 1.
  if (!previous || !previous->Attributes || previous->Attributes->size() < 2) return nullptr;
  const std::vector<MeasureAttributes>& entries = *previous->Attributes;
  for (size_t i = entries.size() - 1; i >= 1; --i) {
    if (!entries[i].Clefs) continue;
    for (const Clef& clef : *entries[i].Clefs) {
      if (clef.Number == staffNumber) return &clef;
    }
  }
  return nullptr;
}

// Works as LaterClefOf does, but a key is not matched to a staff: the last one found serves the
// whole part. The pointer leads into the document.
const Key* LaterKeyOf(const MeasureBase* previous) {
  if (!previous || !previous->Attributes || previous->Attributes->size() < 2) return nullptr;
  const std::vector<MeasureAttributes>& entries = *previous->Attributes;
  for (size_t i = entries.size() - 1; i >= 1; --i) {
    if (entries[i].Key) return &*entries[i].Key;
  }
  return nullptr;
}

}  // namespace

ScorePtr MusicXmlImport::Import(const ScoreBase& xmlScore) {
  auto score = std::make_shared<Score>(std::vector<PartPtr>{});
  p_ = 0;
  m_ = 0;
  // A document of neither layout gives a score without parts.
  if (const auto* partWise = dynamic_cast<const ScorePartWise*>(&xmlScore)) {
    ImportPartWise(*partWise, *score);
  } else if (const auto* timeWise = dynamic_cast<const ScoreTimeWise*>(&xmlScore)) {
    ImportTimeWise(*timeWise, *score);
  }
  // FixBpms walks AllStaves, so the list must be built before it runs.
  score->UpdateAllStavesList();
  FixBpms(*score);
  score->FixTiesAndSlurs(0, -1);
  score->FixRepeatSections();

  // An empty work title counts as missing, so the movement title takes its place, which may itself
  // be absent.
  if (xmlScore.Work && xmlScore.Work->WorkTitle && !xmlScore.Work->WorkTitle->empty()) {
    score->Title = *xmlScore.Work->WorkTitle;
  } else {
    score->Title = xmlScore.MovementTitle;
  }
  score->Author = std::string();
  if (const auto& identification = xmlScore.Identification) {
    // The encoder is named as author only when no creator has a value; with neither, the author
    // stays an empty string rather than absent.
    if (identification->Creator && identification->Creator->Value) {
      score->Author = *identification->Creator->Value;
    } else if (identification->Encoding && identification->Encoding->Encoder) {
      score->Author = *identification->Encoding->Encoder;
    }
  }
  RepairTexts(*score);
  return score;
}

void MusicXmlImport::RepairTexts(Score& score) {
  // The score file repairs what is no UTF-8 when it loads; repaired here, a saved score loads as
  // it was saved.
  auto repair = [](std::optional<std::string>& text) {
    if (text && !engine::IsValidUtf8(*text)) text = engine::RepairUtf8(*text);
  };
  repair(score.Title);
  repair(score.Author);
  for (const PartPtr& part : score.Parts) {
    if (!engine::IsValidUtf8(part->Name)) part->Name = engine::RepairUtf8(part->Name);
    repair(part->AbbreviatedName);
  }
}

PartPtr MusicXmlImport::CreatePart(const ScorePart& scorePart) {
  auto part = std::make_shared<Part>();
  part->Name = scorePart.PartName.value_or("");
  part->AbbreviatedName = scorePart.PartAbbreviation;
  if (scorePart.MidiInstrument) {
    // MusicXML counts programs from 1 and the enum from 0, so program 41 becomes instrument 40.
    const int program = scorePart.MidiInstrument->MidiProgram;
    // Programs outside 1..128 are no General MIDI instrument; the piano stands in for them.
    part->Instrument = program >= 1 && program <= 128 ? static_cast<PartInstrumentType>(program - 1)
                                                      : PartInstrumentType::AcousticGrandPiano;
    // Channel 10 is the percussion channel of General MIDI, so it overrides whatever the program
    // chose.
    if (scorePart.MidiInstrument->MidiChannel == 10) part->Instrument = PartInstrumentType::Drums;
  }
  return part;
}

// The number of staves is settled here for the whole part. A later measure cannot add one, and
// ConvertNotes throws on a note for a staff beyond it.
void MusicXmlImport::AddStaves(Part& part, const MeasureBase& firstMeasure) {
  const int staves = StavesCount(firstMeasure);
  for (int s = 0; s < staves; ++s) part.Staves.push_back(std::make_shared<Staff>());
}

void MusicXmlImport::ImportPartWise(const ScorePartWise& xmlScore, Score& score) {
  const std::vector<ScorePart>& scoreParts = xmlScore.PartList->ScoreParts;
  // Staves must all have the same measures.
  for (const PartWisePart& xmlPart : xmlScore.Parts) {
    // Checked for all parts before any is converted, since FixBpms later reads every staff at the
    // same measure index.
    if (xmlPart.Measures.size() != xmlScore.Parts.front().Measures.size()) {
      throw MusicXmlFormatException("part " + xmlPart.Id + " has " + std::to_string(xmlPart.Measures.size()) +
                                    " measures, the first part " +
                                    std::to_string(xmlScore.Parts.front().Measures.size()));
    }
  }
  // One slot for each part: ConvertNotes updates it, and the value stays in force in the measures
  // that follow.
  divisions_.assign(xmlScore.Parts.size(), 1);
  for (p_ = 0; p_ < static_cast<int>(xmlScore.Parts.size()); ++p_) {
    const PartWisePart& xmlPart = xmlScore.Parts[static_cast<size_t>(p_)];
    // Parts are matched to the part list by position, not by id; a list that is too short throws
    // std::out_of_range.
    PartPtr part = CreatePart(scoreParts.at(static_cast<size_t>(p_)));
    AddStaves(*part, xmlPart.Measures.front());
    score.Parts.push_back(part);
    const MeasureBase* previous = nullptr;
    for (m_ = 0; m_ < static_cast<int>(xmlPart.Measures.size()); ++m_) {
      const MeasurePartWise& xmlMeasure = xmlPart.Measures[static_cast<size_t>(m_)];
      ConvertMeasure(xmlMeasure, previous, *part);
      previous = &xmlMeasure;
    }
  }
}

void MusicXmlImport::ImportTimeWise(const ScoreTimeWise& xmlScore, Score& score) {
  const std::vector<ScorePart>& scoreParts = xmlScore.PartList->ScoreParts;
  const MeasureTimeWise& firstMeasure = xmlScore.Measures.front();
  // Measures are the outer loop in this layout, so all parts and their staves must exist before
  // the first measure is converted.
  for (size_t i = 0; i < firstMeasure.Parts.size(); ++i) {
    PartPtr part = CreatePart(scoreParts.at(i));
    AddStaves(*part, firstMeasure.Parts[i]);
    score.Parts.push_back(part);
  }
  // The parts take turns within each measure, so each needs its own pointer to its previous
  // measure.
  std::vector<const MeasureBase*> previous(firstMeasure.Parts.size(), nullptr);
  divisions_.assign(firstMeasure.Parts.size(), 1);
  for (m_ = 0; m_ < static_cast<int>(xmlScore.Measures.size()); ++m_) {
    const MeasureTimeWise& xmlMeasure = xmlScore.Measures[static_cast<size_t>(m_)];
    for (p_ = 0; p_ < static_cast<int>(xmlMeasure.Parts.size()); ++p_) {
      const auto position = static_cast<size_t>(p_);
      // Throws std::out_of_range when a later measure has more parts than the first.
      ConvertMeasure(xmlMeasure.Parts[position], previous.at(position), *score.Parts.at(position));
      previous[position] = &xmlMeasure.Parts[position];
    }
  }
}

void MusicXmlImport::ConvertMeasure(const MeasureBase& xmlMeasure, const MeasureBase* previousXmlMeasure,
                                    Part& part) {
  const size_t staves = part.Staves.size();
  // Must come first: measureOf reads the last measure of a staff and previousOf the one before it,
  // which exists only from the second measure on.
  for (const StaffPtr& staff : part.Staves) staff->Measures.push_back(std::make_shared<Measure>());
  auto measureOf = [&](size_t s) -> Measure& { return *part.Staves[s]->Measures.back(); };
  auto previousOf = [&](size_t s) -> Measure& { return **(part.Staves[s]->Measures.end() - 2); };
  // A new measure holds default attributes; these say which ones the document gave.
  std::vector<bool> hasTime(staves, false);
  std::vector<bool> hasClef(staves, false);
  std::vector<bool> hasKey(staves, false);

  float tempo = MeasureTempo(xmlMeasure);
  if (tempo > 0.0f) {
    for (size_t s = 0; s < staves; ++s) measureOf(s).Bpm = tempo;
  }

  if (xmlMeasure.Barlines) {
    for (size_t s = 0; s < staves; ++s) {
      Measure& measure = measureOf(s);
      for (const Barline& barline : *xmlMeasure.Barlines) {
        // Every ending mark puts its measure in that ending, the open end of a last ending included;
        // one without number (0) leaves the measure's ending as it is.
        if (barline.Ending && barline.Ending->Number != 0) {
          measure.RepeatEndingNumber = barline.Ending->Number;
        }
        if (barline.Repeat && barline.Repeat->Direction == "backward") measure.HasRepeatEnd = true;
        if (barline.Repeat && barline.Repeat->Direction == "forward") measure.HasRepeatStart = true;
      }
    }
  }

  // Only the first entry is applied to this measure. Clefs and keys in later entries take effect
  // in the next one, through LaterClefOf and LaterKeyOf.
  if (xmlMeasure.Attributes && !xmlMeasure.Attributes->empty()) {
    const MeasureAttributes& entry = xmlMeasure.Attributes->front();
    for (size_t s = 0; s < staves; ++s) {
      Measure& measure = measureOf(s);
      if (entry.Time) {
        measure.TimeSignature = ConvertTime(*entry.Time);
        hasTime[s] = true;
      } else if (m_ == 0) {
        measure.TimeSignature = TimeSignature(4, 4);
        hasTime[s] = true;
      }
      const Clef* clef = nullptr;
      if (entry.Clefs && !entry.Clefs->empty()) {
        // A part with one staff takes the first clef whatever its number; with more staves the
        // number must match, counted from 1.
        if (staves == 1) {
          clef = &entry.Clefs->front();
        } else {
          for (const Clef& candidate : *entry.Clefs) {
            if (candidate.Number == static_cast<int>(s) + 1) {
              clef = &candidate;
              break;
            }
          }
        }
      }
      if (clef) {
        measure.Clef = MusicXmlScoreImporter::GetClefFromXmlClefNode(*clef, m_ + 1);
        hasClef[s] = true;
      }
      if (entry.Key) {
        measure.KeySignature = MusicXmlScoreImporter::GetKeySignatureFromKeyNode(*entry.Key);
        hasKey[s] = true;
      }
    }
  }

  for (size_t s = 0; s < staves; ++s) {
    Measure& measure = measureOf(s);
    // The tempo variable is shared by the staves, so once a tempo is carried over, only the first
    // staff receives it. That is enough, as FixBpms reads the first staff of each part and writes
    // the result to all. The carry reaches one measure only: after a 90 in measure 1, measure 2
    // gets 90 here, while measure 3 gets 0 and is filled by FixBpms.
    if (previousXmlMeasure && tempo == 0.0f) {
      tempo = TempoCarriedFrom(*previousXmlMeasure);
      measure.Bpm = tempo;
    }
    if (m_ == 0) {
      // Without a time the first measure is 4/4; without a clef a staff takes the treble clef.
      if (!hasTime[s]) measure.TimeSignature = TimeSignature(4, 4);
      if (!hasClef[s]) measure.Clef = melodeck::Clef(ClefType::Treble, 0);
      if (!hasKey[s]) measure.KeySignature = KeySignature(KeySignatureMode::Major, 0);
      // The first measure has no predecessor, so previousOf must not be called for it.
      continue;
    }
    const Measure& previous = previousOf(s);
    if (!hasTime[s]) measure.TimeSignature = previous.TimeSignature;
    if (!hasClef[s]) {
      // A measure holds one clef, so a change inside the previous measure shows only from here on.
      // Later measures then inherit it through previous.Clef.
      const Clef* later = LaterClefOf(previousXmlMeasure, static_cast<int>(s) + 1);
      measure.Clef = later ? MusicXmlScoreImporter::GetClefFromXmlClefNode(*later, m_ + 1) : previous.Clef;
    }
    if (!hasKey[s]) {
      const Key* later = LaterKeyOf(previousXmlMeasure);
      measure.KeySignature = later ? MusicXmlScoreImporter::GetKeySignatureFromKeyNode(*later) : previous.KeySignature;
    }
    if (measure.RepeatEndingNumber == 0) {
      // The repeat end is tested first so that ending 1 stops there. If measure 5 is marked 1 and
      // measure 6 is unmarked but repeats backward, measure 6 gets 1 and measure 7 gets 2; an
      // unmarked measure 8 stays at 0 if 7 has no repeat end.
      if (previous.HasRepeatEnd) {
        measure.RepeatEndingNumber = 2;
      } else if (previous.RepeatEndingNumber == 1) {
        measure.RepeatEndingNumber = 1;
      }
    }
  }

  // Comes last because ConvertNotes reads the time signature, to size rests without a type and to
  // cap durations.
  ConvertNotes(xmlMeasure, part);
}

// Gives every staff the same tempo in each measure. For each measure the first part with a tempo
// above 0 wins, read from its first staff. Tempos of 0, 90 and 0 become the default, 90 and 90.
void MusicXmlImport::FixBpms(Score& score) {
  if (score.AllStaves.empty()) return;
  const size_t measureCount = score.AllStaves.front()->Measures.size();
  float previousTempo = 0.0f;
  for (size_t i = 0; i < measureCount; ++i) {
    float tempo = 0.0f;
    for (const PartPtr& part : score.Parts) {
      const float bpm = part->Staves.front()->Measures.at(i)->Bpm;
      if (bpm > 0.0f) {
        // A huge sound tempo, or a metronome that multiplies to infinity, becomes the highest.
        tempo = TempoRange::Clamp(bpm);
        break;
      }
    }
    // Without a tempo in any part, the measure keeps that of the one before; only measures ahead
    // of the first tempo get the default.
    if (tempo == 0.0f) tempo = previousTempo > 0.0f ? previousTempo : MusicXmlScoreImporter::DefaultBeatsPerMinute;
    for (const StaffPtr& staff : score.AllStaves) staff->Measures.at(i)->Bpm = tempo;
    previousTempo = tempo;
  }
}

}  // namespace melodeck::MusicXml
