/*
 * Sets, merges and follows the tie and slur flags on notes. A tie or slur is held as a start flag
 * on one note and an end flag on a later one, and is found again by walking the staff. PlaceTie
 * and PlaceSlur first walk from the first note to the second and throw if they can't reach it;
 * then they change flags and enter the touched notes and measures in changes. The other methods
 * read tie chains or tidy flags in chords and runs of tied notes.
 */
#include <algorithm>
#include <string>

#include "score/ModelLog.h"
#include "score/ScoreException.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"

namespace melodeck {

using staff_editing::Changed;
using staff_editing::HasPitch;

namespace {
ScoreException WalkFailed(int measureIndex, int noteIndex) {
  return ScoreException("Error: couldn't find note on SearchForwardForNote starting at " +
                        std::to_string(measureIndex) + " " + std::to_string(noteIndex) + ", but should have!");
}

bool Contains(const std::vector<NoteIndex>& list, const NoteIndex& index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}
}  // namespace

// The second note must lie after the first, since the walk goes forward and throws when it runs
// out. Rests, missing pitches and unequal pitches make it return with nothing changed. With notes
// A, B and C of one pitch, tying A to C gives A a start, B both flags and C an end.
void Staff::PlaceTie(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2) {
  if (noteIndex1.IsSameBaseNote(noteIndex2)) return;
  const NotePtr base1 = At(noteIndex1.MeasureIndex, noteIndex1.NoteIndexInMeasure);
  const NotePtr base2 = At(noteIndex2.MeasureIndex, noteIndex2.NoteIndexInMeasure);
  if (base1->IsRest || base2->IsRest) return;
  Note* note1 = (*this)[noteIndex1].get();
  Note* note2 = (*this)[noteIndex2].get();
  if (!note1->Pitch || !note2->Pitch || !(*note1->Pitch == *note2->Pitch)) return;
  const Pitch pitch = *note1->Pitch;
  const auto samePitch = HasPitch(pitch);
  if (noteIndex1.IndexInChord != -1) note1 = base1->FindNote(samePitch);
  if (noteIndex2.IndexInChord != -1) note2 = base2->FindNote(samePitch);

  // The whole walk is checked before anything changes.
  std::vector<NoteIndex> between;
  for (NoteIndex from = noteIndex1;;) {
    NoteIndex found;
    if (!SearchForwardForNote(from.MeasureIndex, from.NoteIndexInMeasure, samePitch, found, true)) {
      throw WalkFailed(from.MeasureIndex, from.NoteIndexInMeasure);
    }
    if (found.IsSameBaseNote(noteIndex2)) break;
    between.push_back(found);
    from = found;
  }

  // Flags on repeated pitches are gathered before the tests below read them. This can alter a
  // chord even when the tie is already there, hence its own entry in changes.
  if (base1->IsChord() && RemoveChordTiesInRepeatedPitches(*base1)) Changed(changes, noteIndex1.MeasureIndex);
  if (base2->IsChord() && RemoveChordTiesInRepeatedPitches(*base2)) Changed(changes, noteIndex2.MeasureIndex);
  if (!note1->IsStartOfTie) {
    note1->IsStartOfTie = true;
    changes.AddLegacyNoteIndex(noteIndex1);
    Changed(changes, noteIndex1.MeasureIndex);
  }
  if (!note2->IsEndOfTie) {
    note2->IsEndOfTie = true;
    changes.AddLegacyNoteIndex(noteIndex2);
    Changed(changes, noteIndex2.MeasureIndex);
  }
  for (const NoteIndex& index : between) {
    Note& note = *(*this)[index];
    if (note.IsStartOfTie && note.IsEndOfTie) continue;
    note.IsStartOfTie = note.IsEndOfTie = true;
    changes.AddLegacyNoteIndex(index);
    Changed(changes, index.MeasureIndex);
  }
}

// Joins the new slur with those it meets. Take a slur from note 0 to 2 and place one from 1 to 4:
// note 1 lies inside the old slur and needs no start, the end on 2 is cleared and 4 gets the end,
// leaving one slur from 0 to 4. Had 4 begun a slur to 6, its start would be cleared and the end on
// 6 kept.
void Staff::PlaceSlur(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2) {
  if (noteIndex1.IsSameBaseNote(noteIndex2)) return;
  const NotePtr note1 = At(noteIndex1.MeasureIndex, noteIndex1.NoteIndexInMeasure);
  const NotePtr note2 = At(noteIndex2.MeasureIndex, noteIndex2.NoteIndexInMeasure);
  const Note* second = note2.get();
  // The second note is matched by address, so the walk stops at it even when it has no slur flag.
  const auto flagOrSecond = [second](const Note& note) {
    return note.IsStartOfSlur || note.IsEndOfSlur || &note == second;
  };

  // The whole walk is checked before anything changes.
  std::vector<NoteIndex> flagged;
  for (NoteIndex from = noteIndex1;;) {
    NoteIndex found;
    if (!SearchForwardForNote(from.MeasureIndex, from.NoteIndexInMeasure, flagOrSecond, found, false)) {
      throw WalkFailed(from.MeasureIndex, from.NoteIndexInMeasure);
    }
    if (found.IsSameBaseNote(noteIndex2)) break;
    flagged.push_back(found);
    from = found;
  }

  auto record = [this](const NoteIndex& index) {
    changes.AddLegacyNoteIndex(index);
    Changed(changes, index.MeasureIndex);
  };

  const auto slurFlag = [](const Note& note) { return note.IsStartOfSlur || note.IsEndOfSlur; };
  bool needStart = false;
  // Tells whether a slur is running whose own end should still lie ahead. If not, the second note
  // must take the end flag.
  bool open = false;
  bool firstRecorded = false;
  if (note1->IsEndOfSlur) {
    // The slur that ended here now runs on to the new end; an orphan end has no start before it.
    NoteIndex previous;
    const bool orphanEnd = !(SearchBackwardForNote(noteIndex1.MeasureIndex, noteIndex1.NoteIndexInMeasure, slurFlag,
                                                   previous, false) &&
                             At(previous.MeasureIndex, previous.NoteIndexInMeasure)->IsStartOfSlur);
    note1->IsEndOfSlur = false;
    if (note1->IsStartOfSlur) {
      // So does the one that started here: one slur, no nested start.
      if (!orphanEnd) note1->IsStartOfSlur = false;
      open = true;
    } else {
      needStart = orphanEnd;
    }
    record(noteIndex1);
    firstRecorded = true;
  } else if (note1->IsStartOfSlur) {
    open = true;
  } else {
    NoteIndex found;
    // If the nearest earlier flag is a start, an existing slur already covers the first note and
    // the new one continues it.
    if (SearchBackwardForNote(noteIndex1.MeasureIndex, noteIndex1.NoteIndexInMeasure + 1, flagOrSecond, found,
                              false) &&
        At(found.MeasureIndex, found.NoteIndexInMeasure)->IsStartOfSlur) {
      open = true;
    } else {
      needStart = true;
    }
  }

  // needStart never changes on the way: a flag met while no slur is open is an orphan, and clearing
  // it leaves the new slur to start at the first note.
  for (const NoteIndex& index : flagged) {
    Note& note = *At(index.MeasureIndex, index.NoteIndexInMeasure);
    const NoteIndex whole(index.MeasureIndex, index.NoteIndexInMeasure, -1);
    if (note.IsStartOfSlur && note.IsEndOfSlur) {
      // Ends one slur and starts the next: both join the new one.
      note.IsStartOfSlur = note.IsEndOfSlur = false;
      record(whole);
      open = true;
      continue;
    }
    if (note.IsStartOfSlur) {
      if (open) {
        ModelLog::Error("Found start of slur when pending end of slur in measure index " +
                                std::to_string(index.MeasureIndex) + ", note index " +
                                std::to_string(index.NoteIndexInMeasure));
      }
      note.IsStartOfSlur = false;
      record(whole);
      open = true;
    } else if (note.IsEndOfSlur) {
      note.IsEndOfSlur = false;
      record(whole);
      open = false;
    }
  }

  if (needStart) {
    note1->IsStartOfSlur = true;
    if (!firstRecorded) record(noteIndex1);
  }
  bool secondRecorded = false;
  if (note2->IsStartOfSlur) {
    // The slur that began here is merged; its end further on closes the whole.
    note2->IsStartOfSlur = false;
    note2->IsEndOfSlur = false;
    record(noteIndex2);
    secondRecorded = true;
    open = true;
  } else if (!open) {
    note2->IsEndOfSlur = true;
    record(noteIndex2);
    return;
  } else if (note2->IsEndOfSlur) {
    return;
  }
  // A merged slur is closed by the next slur flag after the second note when that is an end; an
  // orphan start merged on the way has none, and the new slur then ends at the second note.
  NoteIndex next;
  if (SearchForwardForNote(noteIndex2.MeasureIndex, noteIndex2.NoteIndexInMeasure, slurFlag, next, false) &&
      At(next.MeasureIndex, next.NoteIndexInMeasure)->IsEndOfSlur) {
    return;
  }
  note2->IsEndOfSlur = true;
  if (!secondRecorded) record(noteIndex2);
}

// Returns the given indexes in their order, followed by their tied partners, unsorted. A whole
// chord is followed through each flagged sub-note, as its pitches can be tied to different notes.
// The loop runs over the input because result grows meanwhile.
std::vector<NoteIndex> Staff::CalculateNoteIndexesIncludingTiedNoteIndexes(
    const std::vector<NoteIndex>& noteIndexesWithoutTies) const {
  std::vector<NoteIndex> result = noteIndexesWithoutTies;
  for (const NoteIndex& index : noteIndexesWithoutTies) {
    const Note& note = *(*this)[index];
    if (note.IsChord()) {
      for (size_t k = 0; k < note.ChordNotes.size(); ++k) {
        const Note& sub = *note.ChordNotes[k];
        if (sub.IsStartOfTie || sub.IsEndOfTie) {
          AddTiedNoteIndexes(NoteIndex(index.MeasureIndex, index.NoteIndexInMeasure, static_cast<int>(k)), result);
        }
      }
    } else if (note.IsStartOfTie || note.IsEndOfTie) {
      AddTiedNoteIndexes(index, result);
    }
  }
  return result;
}

// Follows the chain forward while the current note starts a tie, then backward from the same note
// while the current one ends a tie. noteIndex must not refer into the output list: push_back can
// move the elements, and noteIndex is read again for the backward walk.
void Staff::AddTiedNoteIndexes(const NoteIndex& noteIndex, std::vector<NoteIndex>& noteIndexesIncludingTies) const {
  const Note& start = *(*this)[noteIndex];
  if (!start.Pitch) return;
  const Pitch pitch = *start.Pitch;
  // Skips an index already listed and a sub-note whose whole chord is listed. The walk still goes
  // on past it, so partners further along are reached.
  auto append = [&](const NoteIndex& found) {
    if (Contains(noteIndexesIncludingTies, found)) return;
    if (found.IndexInChord != -1 &&
        Contains(noteIndexesIncludingTies, NoteIndex(found.MeasureIndex, found.NoteIndexInMeasure, -1))) {
      return;
    }
    noteIndexesIncludingTies.push_back(found);
  };
  const auto samePitch = HasPitch(pitch);
  NoteIndex current = noteIndex;
  while ((*this)[current]->IsStartOfTie) {
    NoteIndex found;
    const auto isEnd = [&](const Note& note) { return samePitch(note) && note.IsEndOfTie; };
    if (!SearchForwardForNote(current.MeasureIndex, current.NoteIndexInMeasure, isEnd, found, true)) break;
    current = found;
    append(found);
  }
  current = noteIndex;
  while ((*this)[current]->IsEndOfTie) {
    NoteIndex found;
    const auto isStart = [&](const Note& note) { return samePitch(note) && note.IsStartOfTie; };
    if (!SearchBackwardForNote(current.MeasureIndex, current.NoteIndexInMeasure, isStart, found, true)) break;
    current = found;
    append(found);
  }
}

// Moves tie flags from sub-notes that repeat a pitch to the first one with it. Equal pitches must
// stand side by side, as in a sorted chord. For C, C, A with a start on the second C, the first C
// takes the start and the second loses it.
bool Staff::RemoveChordTiesInRepeatedPitches(Note& baseNote) {
  bool moved = false;
  Note* keeper = nullptr;
  for (const NotePtr& sub : baseNote.ChordNotes) {
    if (keeper && keeper->Pitch && sub->Pitch && *keeper->Pitch == *sub->Pitch) {
      if (sub->IsStartOfTie) {
        keeper->IsStartOfTie = true;
        sub->IsStartOfTie = false;
        moved = true;
      }
      if (sub->IsEndOfTie) {
        keeper->IsEndOfTie = true;
        sub->IsEndOfTie = false;
        moved = true;
      }
    } else {
      keeper = sub.get();
    }
  }
  return moved;
}

// Turns a run of tied notes into one and resets both arguments for the next run. tiedNotes must
// not be empty, since front is read at once. For lengths 1 and 0.5 with tiedNoteDuration at 1.5,
// the copy gets length 1.5, keeps the first note's end flag and takes the last one's start flag. A
// single note keeps its own length.
NotePtr Staff::CreateFinishedTiedNoteFromDuration(float& tiedNoteDuration, std::vector<NotePtr>& tiedNotes) {
  NotePtr result = Note::Copy(*tiedNotes.front());
  if (tiedNotes.size() > 1) {
    result->SetLength(tiedNoteDuration);
    const Note& last = *tiedNotes.back();
    if (result->IsChord()) {
      for (size_t k = 0; k < result->ChordNotes.size() && k < last.ChordNotes.size(); ++k) {
        result->ChordNotes[k]->IsStartOfTie = last.ChordNotes[k]->IsStartOfTie;
      }
    } else {
      result->IsStartOfTie = last.IsStartOfTie;
    }
  }
  tiedNoteDuration = 0.0f;
  tiedNotes.clear();
  return result;
}

// A note with no sub-notes gives true.
bool Staff::AreAllTrueInChord(const Note& chordNote, const std::function<bool(const Note&)>& isTrue) {
  for (const NotePtr& sub : chordNote.ChordNotes) {
    if (!isTrue(*sub)) return false;
  }
  return true;
}

void Staff::LogNoEndOfTieFoundError(const NoteIndex& index) const {
  ModelLog::Error("Note [" + index.ToString() + "] has Start of Tie but no End was found");
}

void Staff::LogNoStartOfTieFoundError(const NoteIndex& index) const {
  ModelLog::Error("Note [" + index.ToString() + "] has End of Tie but no Start was found");
}

}  // namespace melodeck
