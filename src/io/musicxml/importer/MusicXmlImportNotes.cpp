// Converting and placing the notes of one part's measure, then completing every staff's measure.
#include <algorithm>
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

bool IsLongerThanWhole(LengthType type) { return static_cast<int>(type) > static_cast<int>(LengthType::Whole); }

// A note written without type but with a duration (as many files write invisible notes) takes its
// value from the duration. A rest without type fills its measure instead.
bool TakesValueFromDuration(const Domain::Note& note) { return !note.IsRest && note.Type.empty() && note.Duration > 0; }

// The duration in quarter notes at the divisions in force, no longer than the measure: the measure's
// repair would cut the rest off anyway.
float ValueFromDuration(const Domain::Note& note, int divisions, const Measure& measure) {
  const double value = std::min(static_cast<double>(note.Duration) / divisions,
                                static_cast<double>(measure.TimeSignature.Length()));
  // The shortest written figure the import takes is a 256th.
  if (value < LengthTypeExtensions::ToFloatValue(LengthType::TwoHundredFiftySixth) - Measure::Eps) {
    throw MusicXmlFormatException("a note without type of duration " + std::to_string(note.Duration) + " at " +
                                  std::to_string(divisions) + " divisions");
  }
  return static_cast<float>(value);
}

// The plain or dotted figure lasting value, 128th and 256th included, which the table of known
// lengths leaves out; else the nearest known length.
Length FigureOf(float value) {
  for (int t = static_cast<int>(LengthType::TwoHundredFiftySixth); t <= static_cast<int>(LengthType::Maxima); ++t) {
    const auto type = static_cast<LengthType>(t);
    for (const bool dotted : {false, true}) {
      const float figure = LengthTypeExtensions::ToFloatValue(type) * (dotted ? 1.5f : 1.0f);
      if (std::fabs(figure - value) < Measure::Eps) return Length(value, type, dotted);
    }
  }
  return Length(value);
}

// Tie and slur flags of piece `index` of `count` tied pieces of one written note: the pieces are
// tied together, a tie ending on the note ends on the first piece and one starting on it starts
// from the last; the slur starts on the first piece and ends on the last.
void MarkPiece(melodeck::Note& piece, size_t index, size_t count) {
  const bool isFirst = index == 0;
  const bool isLast = index + 1 == count;
  if (piece.IsRest) return;
  for (int k = 0; k < piece.GetNoteCount(); ++k) {
    melodeck::Note& sub = piece.GetNote(k);
    if (!isLast) sub.IsStartOfTie = true;
    if (!isFirst) sub.IsEndOfTie = true;
  }
  if (!isFirst) piece.IsStartOfSlur = false;
  if (!isLast) piece.IsEndOfSlur = false;
}

melodeck::Pitch ConvertPitch(const Domain::Pitch& pitch) {
  if (pitch.Step.empty()) throw MusicXmlFormatException("a note without step");
  if (pitch.Octave < MusicXmlScoreImporter::MinOctave || pitch.Octave > MusicXmlScoreImporter::MaxOctave ||
      std::abs(pitch.Alter) > MusicXmlScoreImporter::MaxAlter) {
    throw MusicXmlFormatException("a pitch in octave " + std::to_string(pitch.Octave) + " with alter " +
                                  std::to_string(pitch.Alter));
  }
  melodeck::Pitch result(pitch.Octave, MusicXmlScoreImporter::ToneNameToTone(pitch.Step.front()), pitch.Alter);
  if (std::abs(pitch.Alter) > 1) result.SimplifyPitch();
  return result;
}

}  // namespace

NotePtr MusicXmlImport::ConvertNote(const Domain::Note& xmlNote, const Measure& measure, int divisions) {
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
  } else if (TakesValueFromDuration(xmlNote)) {
    // The figure nearest the value; SplitIntoTiedFigures writes a value no figure lasts.
    note->Length = FigureOf(ValueFromDuration(xmlNote, divisions, measure));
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

  // Each attributes entry's divisions hold from its place among the elements on.
  int& divisions = divisions_.at(static_cast<size_t>(p_));
  size_t nextEntry = 0;
  auto takeDivisionsBefore = [&](size_t k) {
    if (!xmlMeasure.Attributes) return;
    const std::vector<MeasureAttributes>& entries = *xmlMeasure.Attributes;
    for (; nextEntry < entries.size() && static_cast<size_t>(entries[nextEntry].ElementsBefore) <= k; ++nextEntry) {
      if (entries[nextEntry].Divisions >= 1) divisions = entries[nextEntry].Divisions;
    }
  };

  const std::vector<MeasureElement>& elements = xmlMeasure.MeasureElements;
  for (size_t k = 0; k < elements.size(); ++k) {
    takeDivisionsBefore(k);
    const auto* xmlNote = std::get_if<Domain::Note>(&elements[k]);
    // The model has no grace notes: they are left out and take no time.
    if (!xmlNote || xmlNote->IsGrace) continue;
    NotePtr note = ConvertNote(*xmlNote, measureOf(0), divisions);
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
      // The model holds a chord's tones at the chord's length: the first tone's.
      note->Length = chord.Length;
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
    // A chord is split once, after its last tone.
    const auto* next = k + 1 < elements.size() ? std::get_if<Domain::Note>(&elements[k + 1]) : nullptr;
    const bool endsEntry = !next || !next->IsChordTone;
    if (TakesValueFromDuration(*xmlNote)) {
      if (endsEntry) SplitIntoTiedFigures(measure);
    } else if (xmlNote->NDots >= 2 && endsEntry) {
      ProcessMultipleDottedNotes(measure, *xmlNote);
    }
  }
  takeDivisionsBefore(elements.size());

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
    MarkPiece(*piece, static_cast<size_t>(i), static_cast<size_t>(dots) + 1);
    if (i > 0) measure.Notes.push_back(piece);
  }
}

void MusicXmlImport::SplitIntoTiedFigures(Measure& measure) {
  const NotePtr written = measure.Notes.back();
  const std::vector<float> pieces = LengthTypeExtensions::SplitIntoWrittenFigures(written->Length.Value);
  if (pieces.size() < 2) return;
  const melodeck::Note original(*written);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const NotePtr piece = i == 0 ? written : melodeck::Note::Copy(original);
    piece->SetLength(pieces[i]);
    MarkPiece(*piece, i, pieces.size());
    if (i > 0) measure.Notes.push_back(piece);
  }
}

}  // namespace melodeck::MusicXml
