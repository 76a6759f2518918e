/*
 * Builds model objects by hand, in layers: notes and rests go into chords and measures, measures
 * into staves, staves into parts. Lengths count quarters. Nothing here checks that the entries
 * fill a measure's time signature; that is up to the caller.
 */
#pragma once

#include <initializer_list>
#include <memory>

#include "score/Note.h"

// Small builders for the model tests.
namespace score_test {

inline melodeck::NotePtr MakeNote(float value, melodeck::Pitch pitch) {
  auto note = std::make_shared<melodeck::Note>();
  note->Length = melodeck::Length(value);
  note->Pitch = pitch;
  return note;
}

inline melodeck::NotePtr MakeRest(float value) {
  auto note = std::make_shared<melodeck::Note>();
  note->Length = melodeck::Length(value);
  note->IsRest = true;
  return note;
}

// A chord of the pitches, ordered highest first.
inline melodeck::NotePtr MakeChord(float value, std::initializer_list<melodeck::Pitch> pitches) {
  // The first pitch is read before any test for the end, so the list must not be empty. All
  // sub-notes get the chord's length, as MeasureIsValid demands.
  auto it = pitches.begin();
  auto chord = melodeck::Note::CreateChordedNote(MakeNote(value, *it));
  for (++it; it != pitches.end(); ++it) chord->AddToChord(MakeNote(value, *it));
  return chord;
}

}  // namespace score_test

#include <vector>

#include "score/Measure.h"

namespace score_test {

// Clef, key and tempo are fixed defaults; a test that needs others sets them on the result. The
// note pointers are stored, not copied.
inline melodeck::MeasurePtr MakeMeasure(melodeck::TimeSignature ts, std::vector<melodeck::NotePtr> notes) {
  auto measure = std::make_shared<melodeck::Measure>();
  measure->TimeSignature = ts;
  measure->Clef = melodeck::Clef(melodeck::ClefType::Treble, 0);
  measure->KeySignature = melodeck::KeySignature(melodeck::KeySignatureMode::Major, 0);
  measure->Bpm = 120;
  measure->Notes = std::move(notes);
  return measure;
}

// One value for each entry, so a chord counts once.
inline std::vector<float> Values(const melodeck::Measure& measure) {
  std::vector<float> values;
  for (const auto& n : measure.Notes) values.push_back(n->Length.Value);
  return values;
}

inline std::vector<float> Values(const std::vector<melodeck::NotePtr>& notes) {
  std::vector<float> values;
  for (const auto& n : notes) values.push_back(n->Length.Value);
  return values;
}

}  // namespace score_test

#include "score/Score.h"

namespace score_test {

// A staff of measures of one time signature, each holding the given entries (copied per measure).
inline melodeck::StaffPtr MakeStaff(melodeck::TimeSignature ts, int measures,
                                    const std::vector<melodeck::NotePtr>& notes = {}) {
  auto staff = std::make_shared<melodeck::Staff>();
  for (int i = 0; i < measures; ++i) {
    if (notes.empty()) {
      // A measure without entries is not valid, so the model derives a filled one from this bare
      // one.
      staff->Measures.push_back(melodeck::Measure::GenerateEmptyMeasure(*MakeMeasure(ts, {})));
    } else {
      // Without the copies all measures would share the same notes, and an edit in one would show
      // in the others.
      staff->Measures.push_back(MakeMeasure(ts, melodeck::Note::CopyNotes(notes)));
    }
  }
  return staff;
}

inline melodeck::PartPtr MakePart(const std::string& name, std::vector<melodeck::StaffPtr> staves) {
  auto part = std::make_shared<melodeck::Part>();
  part->Name = name;
  part->Staves = std::move(staves);
  return part;
}

}  // namespace score_test
