// The notes of one staff's measure: durations, ties, slurs, tuplets, pitches, accidentals, beams
// and stems.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/exporter/MusicXmlExport.h"
#include "score/LengthTypeExtensions.h"
#include "score/Staff.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

Notations& NotationsOf(Domain::Note& note) {
  if (!note.Notations) note.Notations.emplace();
  return *note.Notations;
}

std::optional<std::string> AccidentalText(int alter) {
  switch (alter) {
    case -1: return "flat";
    case 0: return "natural";
    case 1: return "sharp";
    default: return std::nullopt;
  }
}

// The written accidentals of one measure: the alteration in effect per octave and step.
class Accidentals {
 public:
  explicit Accidentals(const KeySignature& key) : key_(key) {}

  // The accidental to write for a pitch, the alteration in effect following it.
  std::optional<std::string> For(const melodeck::Pitch& pitch) {
    std::optional<std::string> written;
    const auto position = std::make_pair(pitch.Octave, pitch.Step);
    auto inEffect = alterInEffect_.find(position);
    if (inEffect == alterInEffect_.end()) {
      if (key_.AffectsStep(pitch.Step)) {
        inEffect = alterInEffect_.emplace(position, key_.Fifths < 1 ? -1 : 1).first;
      } else {
        inEffect = alterInEffect_.emplace(position, pitch.Alter).first;
        if (pitch.Alter == -1 || pitch.Alter == 1) written = AccidentalText(pitch.Alter);
      }
    }
    if (inEffect->second != pitch.Alter) {
      inEffect->second = pitch.Alter;
      written = AccidentalText(pitch.Alter);
    }
    return written;
  }

 private:
  const KeySignature& key_;
  std::map<std::pair<int, int>, int> alterInEffect_;
};

// A figure within this of its length writes it as it is.
constexpr double kExactFigure = Measure::Eps;
// Relative tolerance of the ratio that makes a figure last a length, and the largest number of
// notes on either side of it.
constexpr double kRatioTolerance = 1e-7;
constexpr int64_t kLargestRatioTerm = 1000000;

// Whether the length's own type, dot and ratio last its value.
bool IsWrittenAsItIs(const Length& length) {
  return std::fabs(static_cast<double>(length.GetExpectedLength()) - length.Value) <= kExactFigure;
}

// The time modification (normal notes in the time of actual notes) that makes the length's type
// and dot last its value, found by continued fractions; none when the ratio is 1.
std::optional<std::pair<int, int>> ExactRatio(const Length& length) {
  const double plain = static_cast<double>(LengthTypeExtensions::ToFloatValue(length.Type)) * (length.IsDotted ? 1.5 : 1.0);
  const double x = static_cast<double>(length.Value) / plain;
  // Convergents h/k of x.
  int64_t h0 = 0, h1 = 1, k0 = 1, k1 = 0;
  double rest = x;
  for (int step = 0; step < 64; ++step) {
    const double whole = std::floor(rest);
    if (!(whole <= static_cast<double>(kLargestRatioTerm))) break;
    const auto a = static_cast<int64_t>(whole);
    const int64_t h2 = a * h1 + h0;
    const int64_t k2 = a * k1 + k0;
    if (h2 > kLargestRatioTerm || k2 > kLargestRatioTerm) break;
    h0 = h1, h1 = h2, k0 = k1, k1 = k2;
    if (std::fabs(static_cast<double>(h1) / static_cast<double>(k1) - x) <= kRatioTolerance * x) break;
    const double fraction = rest - whole;
    if (fraction <= 0.0) break;
    rest = 1.0 / fraction;
  }
  if (h1 < 1 || k1 < 1 || h1 == k1) return std::nullopt;
  return std::make_pair(static_cast<int>(h1), static_cast<int>(k1));
}

// The pitch as MusicXML writes it. MusicXML has octaves 0 to 9 only: a pitch below or above them
// (MIDI notes 0 to 11 are in octave -1) is written in the nearest octave with its alteration moved
// by the octaves between, which keeps its sound; one the import could not read back fails.
Domain::Pitch WrittenPitch(const melodeck::Pitch& pitch) {
  const int octave = std::clamp(pitch.Octave, MusicXmlScoreImporter::MinOctave, MusicXmlScoreImporter::MaxOctave);
  const int64_t alter = int64_t{pitch.Alter} + int64_t{12} * (int64_t{pitch.Octave} - octave);
  if (std::abs(alter) > MusicXmlScoreImporter::MaxAlter) {
    throw MusicXmlFormatException("a pitch in octave " + std::to_string(pitch.Octave) + " with alter " +
                                  std::to_string(pitch.Alter) + " has no MusicXML spelling");
  }
  return Domain::Pitch{std::string(1, MusicXmlScoreExporter::toneToToneName(pitch.Step)), static_cast<int>(alter),
                       octave};
}

}  // namespace

int MusicXmlExport::AddNotes(const Measure& measure, int staffNumber, std::vector<MeasureElement>& elements) const {
  Accidentals accidentals(measure.KeySignature);
  // The index in `elements` of each score note's first document note.
  std::vector<size_t> firstElement;
  std::vector<bool> startsTuplet(measure.Notes.size(), false);
  std::vector<bool> stopsTuplet(measure.Notes.size(), false);
  for (const IndexRange& group : measure.CalculateTuplets()) {
    // A group holding a note whose figure is made exact by a ratio of its own gets no bracket.
    bool asWritten = true;
    for (int n = group.First; n <= group.Last; ++n) asWritten = asWritten && IsWrittenAsItIs(measure.Notes[static_cast<size_t>(n)]->Length);
    if (!asWritten) continue;
    startsTuplet[static_cast<size_t>(group.First)] = true;
    stopsTuplet[static_cast<size_t>(group.Last)] = true;
  }

  // Durations diffuse their rounding within the measure, so they add up to the measure.
  double remainder = 0.0;
  int total = 0;
  for (size_t n = 0; n < measure.Notes.size(); ++n) {
    const melodeck::Note& note = *measure.Notes[n];
    const double exact = static_cast<double>(note.Length.Value) * divisions_;
    int duration = static_cast<int>(std::trunc(exact));
    remainder += exact - duration;
    if (remainder > 0.999) {
      ++duration;
      remainder = std::max(remainder - 1.0, 0.0);
    }
    total += duration;

    firstElement.push_back(elements.size());
    for (int k = 0; k < note.GetNoteCount(); ++k) {
      const melodeck::Note& sub = note.GetNote(k);
      Domain::Note xmlNote;
      xmlNote.IsChordTone = k > 0;
      xmlNote.IsRest = sub.IsRest;
      xmlNote.Duration = duration;
      // A rest filling its measure that no figure writes (a bar of 9/8) goes without type, as
      // MusicXML writes a whole-measure rest; the import reads it as such.
      const bool measureRest = sub.IsRest && measure.Notes.size() == 1 &&
                               std::fabs(sub.Length.GetExpectedLength() - sub.Length.Value) > Measure::Eps;
      if (!measureRest) xmlNote.Type = MusicXmlScoreExporter::GetXmlTypeStringFromLengthType(sub.Length.Type);
      xmlNote.NDots = sub.Length.IsDotted && !measureRest ? 1 : 0;
      xmlNote.Staff = staffNumber;

      if (sub.IsStartOfTie || sub.IsEndOfTie) {
        xmlNote.Ties.emplace();
        if (sub.IsStartOfTie) xmlNote.Ties->push_back(Tie{"start"});
        if (sub.IsEndOfTie) xmlNote.Ties->push_back(Tie{"stop"});
        NotationsOf(xmlNote).Tied =
            Tied{sub.IsStartOfTie && sub.IsEndOfTie ? "continue" : sub.IsStartOfTie ? "start" : "stop"};
      }
      // Slurs belong to the entry: the chord, not its notes.
      if (k == 0 && (note.IsStartOfSlur || note.IsEndOfSlur)) {
        NotationsOf(xmlNote).Slur =
            Slur{note.IsStartOfSlur && note.IsEndOfSlur ? "continue" : note.IsStartOfSlur ? "start" : "stop"};
      } else if (k > 0 && note.IsEndOfSlur) {
        NotationsOf(xmlNote).Slur = Slur{note.IsStartOfSlur ? "continue" : "stop"};
      }
      if (!measureRest && !IsWrittenAsItIs(sub.Length)) {
        // A value no figure lasts (a length read from a MIDI file): the ratio that makes the
        // written type and dot last it, so that the type read back gives the value.
        if (const std::optional<std::pair<int, int>> ratio = ExactRatio(sub.Length)) {
          xmlNote.TimeModification = Domain::TimeModification{ratio->second, ratio->first, xmlNote.Type};
        }
      } else if (sub.Length.IsTuplet()) {
        // The normal type names the figure, also for a whole-measure rest written without type.
        const melodeck::TimeModification& ratio = *sub.Length.TimeModification;
        xmlNote.TimeModification = Domain::TimeModification{
            ratio.Denominator, ratio.Numerator, MusicXmlScoreExporter::GetXmlTypeStringFromLengthType(sub.Length.Type)};
      }
      if (k == 0 && note.Length.IsTuplet() && (startsTuplet[n] || stopsTuplet[n])) {
        // A group of one note gets only the stop.
        NotationsOf(xmlNote).Tuplet = Tuplet{stopsTuplet[n] ? "stop" : "start", 1, std::nullopt, true};
      }
      if (sub.Pitch && !sub.IsRest) {
        xmlNote.Pitch = WrittenPitch(*sub.Pitch);
        xmlNote.Accidental = accidentals.For(*sub.Pitch);
      }
      elements.emplace_back(std::move(xmlNote));
    }
  }

  auto documentNotes = [&](size_t n) {
    std::vector<Domain::Note*> notes;
    for (int k = 0; k < measure.Notes[n]->GetNoteCount(); ++k) {
      notes.push_back(&std::get<Domain::Note>(elements[firstElement[n] + static_cast<size_t>(k)]));
    }
    return notes;
  };

  for (const BeamGroup& group : measure.CalculateBeams()) {
    const std::vector<IndexRange> levelOne = group.Contains(1) ? *group[1] : std::vector<IndexRange>();
    auto startsLevelOne = [&](int index) {
      for (const IndexRange& range : levelOne) {
        if (range.First == index) return true;
      }
      return false;
    };
    for (int level = 1; level <= group.Count(); ++level) {
      if (!group.Contains(level)) continue;
      for (const IndexRange& range : *group[level]) {
        for (int index = range.First; index <= range.Last; ++index) {
          std::string type;
          if (range.Length() > 1) {
            type = index == range.First ? "begin" : index == range.Last ? "end" : "continue";
          } else {
            type = startsLevelOne(index) ? "forward hook" : "backward hook";
          }
          Domain::Note& first = *documentNotes(static_cast<size_t>(index)).front();
          if (!first.Beams) first.Beams.emplace();
          first.Beams->push_back(Beam{level, type});
        }
      }
    }
    for (const IndexRange& range : levelOne) {
      const std::string stem = Staff::AreStemsDown(measure.Notes, range.First, range.Last, measure.Clef) ? "down" : "up";
      for (int index = range.First; index <= range.Last; ++index) {
        for (Domain::Note* xmlNote : documentNotes(static_cast<size_t>(index))) xmlNote->Stem = stem;
      }
    }
  }

  for (size_t n = 0; n < measure.Notes.size(); ++n) {
    const melodeck::Note& note = *measure.Notes[n];
    if (note.IsRest || static_cast<int>(note.Length.Type) >= static_cast<int>(LengthType::Whole)) continue;
    std::vector<Domain::Note*> notes = documentNotes(n);
    if (notes.front()->Stem) continue;
    const std::string stem = Staff::IsStemDown(note, measure.Clef) ? "down" : "up";
    for (Domain::Note* xmlNote : notes) xmlNote->Stem = stem;
  }
  return total;
}

}  // namespace melodeck::MusicXml
