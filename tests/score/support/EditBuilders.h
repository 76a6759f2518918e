/*
 * Shorthand for tests that edit a staff and then compare it: some helpers build staves and flag
 * notes, the others read back pitches and measure changes. The PrintTo overloads sit in the
 * model's namespace because GoogleTest finds them by argument-dependent lookup. Tied and Slurred
 * change the note they are handed and return the same pointer, so they can wrap a builder call
 * inside a StaffOf list.
 */
#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

#include "score/Score.h"
#include "score/support/ScoreBuilders.h"

namespace melodeck {
inline void PrintTo(const MeasureChange& change, std::ostream* os) { *os << change.ToString(); }
inline void PrintTo(const NoteIndex& index, std::ostream* os) { *os << "(" << index.ToString() << ")"; }
}  // namespace melodeck

// Builders for the editing tests: staves given measure by measure.
namespace score_test {

// The note pointers go into the measures as given, so a pointer listed twice is one shared note.
inline melodeck::StaffPtr StaffOf(melodeck::TimeSignature ts, std::initializer_list<std::vector<melodeck::NotePtr>> measures) {
  auto staff = std::make_shared<melodeck::Staff>();
  for (const auto& notes : measures) staff->Measures.push_back(MakeMeasure(ts, notes));
  return staff;
}

inline melodeck::NotePtr Tied(melodeck::NotePtr note, bool start, bool end) {
  for (int k = 0; k < note->GetNoteCount(); ++k) {
    note->GetNote(k).IsStartOfTie = start;
    note->GetNote(k).IsEndOfTie = end;
  }
  return note;
}

inline melodeck::NotePtr Slurred(melodeck::NotePtr note, bool start, bool end) {
  note->IsStartOfSlur = start;
  note->IsEndOfSlur = end;
  return note;
}

inline std::vector<melodeck::MeasureChange> ChangesOf(melodeck::Staff& staff) {
  return staff.Changes().CalculateMeasureChanges();
}

inline melodeck::MeasureChange Change(int m) { return {m, melodeck::MeasureChangeType::Change}; }
inline melodeck::MeasureChange Add(int m) { return {m, melodeck::MeasureChangeType::Add}; }
inline melodeck::MeasureChange Delete(int m) { return {m, melodeck::MeasureChangeType::Delete}; }

// The pitch of the entry (or of its sub-note k) at a position.
inline melodeck::Pitch PitchAt(const melodeck::Staff& staff, int m, int n, int k = -1) {
  // The pitch is dereferenced unchecked: the position must name a sounding note, not a rest or a
  // whole chord.
  return *staff[melodeck::NoteIndex(m, n, k)]->Pitch;
}

inline const melodeck::Pitch C4{4, 0, 0};
inline const melodeck::Pitch D4{4, 1, 0};
inline const melodeck::Pitch E4{4, 2, 0};
inline const melodeck::Pitch F4{4, 3, 0};
inline const melodeck::Pitch G4{4, 4, 0};

}  // namespace score_test
