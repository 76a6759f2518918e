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
  auto it = pitches.begin();
  auto chord = melodeck::Note::CreateChordedNote(MakeNote(value, *it));
  for (++it; it != pitches.end(); ++it) chord->AddToChord(MakeNote(value, *it));
  return chord;
}

}  // namespace score_test
