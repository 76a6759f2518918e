// Converting and placing the notes of one part's measure, then completing every staff's measure.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/importer/MusicXmlImport.h"
#include "score/LengthTypeExtensions.h"
#include "score/changes/NoteTooShortException.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

// MusicXML's own octave range; an alteration beyond an octave is no spelling.
constexpr int MinOctave = 0;
constexpr int MaxOctave = 9;
constexpr int MaxAlter = 12;

bool IsLongerThanWhole(LengthType type) { return static_cast<int>(type) > static_cast<int>(LengthType::Whole); }

melodeck::Pitch ConvertPitch(const Domain::Pitch& pitch) {
  if (pitch.Step.empty()) throw MusicXmlFormatException("a note without step");
  if (pitch.Octave < MinOctave || pitch.Octave > MaxOctave || std::abs(pitch.Alter) > MaxAlter) {
    throw MusicXmlFormatException("a pitch in octave " + std::to_string(pitch.Octave) + " with alter " +
                                  std::to_string(pitch.Alter));
  }
  melodeck::Pitch result(pitch.Octave, MusicXmlScoreImporter::ToneNameToTone(pitch.Step.front()), pitch.Alter);
  if (std::abs(pitch.Alter) > 1) result.SimplifyPitch();
  return result;
}

}  // namespace

NotePtr MusicXmlImport::ConvertNote(const Domain::Note& xmlNote, const Measure& measure) {
  auto note = std::make_shared<melodeck::Note>();
  if (xmlNote.Ties) {
    for (const Tie& tie : *xmlNote.Ties) {
      if (tie.Type == "start") note->IsStartOfTie = true;
      if (tie.Type == "stop") note->IsEndOfTie = true;
    }
  }
  note->IsRest = xmlNote.IsRest;

  std::optional<melodeck::TimeModification> timeModification;
  if (xmlNote.TimeModification) {
    const Domain::TimeModification& ratio = *xmlNote.TimeModification;
    // A ratio without notes on either side would give a note of no or negative length.
    if (ratio.ActualNotes < 1 || ratio.NormalNotes < 1) {
      throw MusicXmlFormatException("a time modification of " + std::to_string(ratio.ActualNotes) + " in " +
                                    std::to_string(ratio.NormalNotes));
    }
    timeModification = melodeck::TimeModification(ratio.NormalNotes, ratio.ActualNotes);
  }

  if (xmlNote.IsRest && xmlNote.Type.empty()) {
    // A rest without type fills the measure.
    const float value = measure.TimeSignature.Length();
    const LengthType plain = LengthTypeExtensions::LengthFromFloatValue(value).Type;
    const LengthType dotted = LengthTypeExtensions::LengthFromFloatValue(value / 1.5f).Type;
    const bool isDotted = std::fabs(value / 1.5f - LengthTypeExtensions::ToFloatValue(dotted)) <
                          std::fabs(value - LengthTypeExtensions::ToFloatValue(plain));
    note->Length = Length(value, isDotted ? dotted : plain, isDotted, timeModification);
  } else {
    const LengthType type = MusicXmlScoreImporter::GetLengthTypeFromXmlTypeString(xmlNote.Type);
    float value = LengthTypeExtensions::ToFloatValue(type);
    if (timeModification) value *= timeModification->Value;
    const bool isDotted = xmlNote.NDots == 1;
    if (isDotted) value *= 1.5f;
    note->Length = Length(value, type, isDotted, timeModification);
  }

  // A rest keeps no pitch, whatever the file says.
  if (xmlNote.Pitch && !xmlNote.IsRest) note->Pitch = ConvertPitch(*xmlNote.Pitch);

  if (xmlNote.Notations && xmlNote.Notations->Slur) {
    if (xmlNote.Notations->Slur->Type == "start") note->IsStartOfSlur = true;
    if (xmlNote.Notations->Slur->Type == "stop") note->IsEndOfSlur = true;
  }
  return note;
}

void MusicXmlImport::ConvertNotes(const MeasureBase& xmlMeasure, Part& part) {
  const size_t staves = part.Staves.size();
  auto measureOf = [&](size_t s) -> Measure& { return *part.Staves[s]->Measures.back(); };
  std::vector<bool> restsToRegroup(staves, false);
  std::vector<bool> longNotesToSplit(staves, false);
  n_ = 0;

  const std::vector<MeasureElement>& elements = xmlMeasure.MeasureElements;
  for (size_t k = 0; k < elements.size(); ++k) {
    const auto* xmlNote = std::get_if<Domain::Note>(&elements[k]);
    if (!xmlNote) continue;
    NotePtr note = ConvertNote(*xmlNote, measureOf(0));
    ++n_;
    const size_t f = xmlNote->Staff >= 1 ? static_cast<size_t>(xmlNote->Staff) - 1 : 0;
    if (f >= staves) {
      throw MusicXmlFormatException("a note on staff " + std::to_string(xmlNote->Staff) + " of a part of " +
                                    std::to_string(staves) + " staves");
    }
    Measure& measure = measureOf(f);
    if (xmlNote->IsChordTone) {
      if (measure.Notes.empty()) throw MusicXmlFormatException("a chord tone without a note before it");
      if (!measure.Notes.back()->IsChord()) measure.Notes.back() = melodeck::Note::CreateChordedNote(measure.Notes.back());
      melodeck::Note& chord = *measure.Notes.back();
      if (note->IsStartOfSlur) {
        chord.IsStartOfSlur = true;
        note->IsStartOfSlur = false;
      }
      if (note->IsEndOfSlur) {
        chord.IsEndOfSlur = true;
        note->IsEndOfSlur = false;
      }
      chord.AddToChord(note);
    } else {
      if (IsLongerThanWhole(note->Length.Type)) {
        if (note->IsRest) {
          restsToRegroup[f] = true;
        } else {
          longNotesToSplit[f] = true;
        }
      }
      measure.Notes.push_back(note);
    }
    if (xmlNote->NDots >= 2) {
      const auto* next = k + 1 < elements.size() ? std::get_if<Domain::Note>(&elements[k + 1]) : nullptr;
      if (!next || !next->IsChordTone) ProcessMultipleDottedNotes(measure, *xmlNote);
    }
  }

  for (size_t s = 0; s < staves; ++s) {
    Measure& measure = measureOf(s);
    if (measure.Notes.empty()) {
      auto rest = std::make_shared<melodeck::Note>();
      rest->IsRest = true;
      rest->Length = Length(measure.TimeSignature.Length());
      if (IsLongerThanWhole(rest->Length.Type)) restsToRegroup[s] = true;
      measure.Notes.push_back(rest);
    }
    measure.FixOverflowsAndUnderflows();
    if (restsToRegroup[s]) (void)measure.FixRests(0, -1);
    if (longNotesToSplit[s]) measure.FixLongNotes();
  }
}

void MusicXmlImport::ProcessMultipleDottedNotes(Measure& measure, const Domain::Note& xmlNote) {
  const int type = static_cast<int>(MusicXmlScoreImporter::GetLengthTypeFromXmlTypeString(xmlNote.Type));
  const int dots = xmlNote.NDots;
  if (type < dots) throw NoteTooShortException(512, false);
  float ratio = 1.0f;
  std::optional<melodeck::TimeModification> timeModification;
  if (xmlNote.TimeModification) {
    timeModification = melodeck::TimeModification(xmlNote.TimeModification->NormalNotes,
                                                  xmlNote.TimeModification->ActualNotes);
    ratio = timeModification->Value;
  }
  const NotePtr written = measure.Notes.back();
  const melodeck::Note original(*written);
  for (int i = 0; i <= dots; ++i) {
    const NotePtr piece = i == 0 ? written : melodeck::Note::Copy(original);
    const auto pieceType = static_cast<LengthType>(type - i);
    const Length length(LengthTypeExtensions::ToFloatValue(pieceType) * ratio, pieceType, false, timeModification);
    piece->Length = length;
    for (const NotePtr& sub : piece->ChordNotes) sub->Length = length;
    if (!piece->IsRest) {
      for (int k = 0; k < piece->GetNoteCount(); ++k) {
        melodeck::Note& sub = piece->GetNote(k);
        if (i < dots) sub.IsStartOfTie = true;
        if (i > 0) sub.IsEndOfTie = true;
      }
      // The slur starts on the first piece and ends on the last.
      if (i > 0) piece->IsStartOfSlur = false;
      if (i < dots) piece->IsEndOfSlur = false;
    }
    if (i > 0) measure.Notes.push_back(piece);
  }
}

}  // namespace melodeck::MusicXml
