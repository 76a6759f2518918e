/*
 * Takes notes, ties, slurs and accidentals off a staff and keeps the far end of a tie or slur in
 * step with the end that goes. DeleteNotes walks a selection group by group and hands the entries
 * to DeleteNote, which detaches ties and slurs before it turns an entry into a rest or drops one
 * chord note. Indexes are corrected along the way for entries and chord notes that have already
 * gone. Removing an accidental ends with a tie scan over the whole staff.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "score/GroupingUtils.h"
#include "score/ModelLog.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"
#include "score/TieSlurScan.h"

namespace melodeck {

using staff_editing::Changed;
using staff_editing::HasPitch;

bool Staff::DeleteNote(int measureIndex, int noteIndexInMeasure, int indexInChord) {
  const NotePtr note = At(measureIndex, noteIndexInMeasure);
  if (note->IsRest) return false;
  // A sub-note position of an entry that is no chord (any more) deletes the whole entry.
  if (!note->IsChord()) indexInChord = -1;
  // Has to run before the entry changes, because the partner search reads the tie flags and the
  // pitch of the notes being removed.
  DeleteTiesAndSlursFromNote(measureIndex, noteIndexInMeasure, indexInChord);
  Changed(changes, measureIndex);
  if (indexInChord == -1) {
    note->TransformToRest();
    return true;
  }
  note->RemoveFromChord(indexInChord);
  // A chord left with one note becomes a plain note again: that note's pitch and tie flags move up
  // to the entry. The entry's own slur flags stay as they are.
  if (note->ChordNotes.size() == 1) {
    const NotePtr last = note->ChordNotes.front();
    note->Pitch = last->Pitch;
    note->IsStartOfTie = last->IsStartOfTie;
    note->IsEndOfTie = last->IsEndOfTie;
    note->ChordNotes.clear();
  } else if (note->ChordNotes.empty()) {
    note->TransformToRest();
  }
  return true;
}

// Clears the flags on this end and, where it is found, on the matching end. With indexInChord -1
// the loops cover the sounding notes of the entry; otherwise one chord note is treated, and the
// slur flags read are its own.
void Staff::DeleteTiesAndSlursFromNote(int measureIndex, int noteIndexInMeasure, int indexInChord) {
  const NotePtr base = At(measureIndex, noteIndexInMeasure);
  Note& target = indexInChord == -1 ? *base : *(*this)[NoteIndex(measureIndex, noteIndexInMeasure, indexInChord)];
  for (int k = 0; k < target.GetNoteCount(); ++k) {
    Note& sounding = target.GetNote(k);
    if (!sounding.IsStartOfTie) continue;
    sounding.IsStartOfTie = false;
    Changed(changes, measureIndex);
    if (!sounding.Pitch) continue;
    NoteIndex found;
    if (SearchForwardForNote(measureIndex, noteIndexInMeasure, HasPitch(*sounding.Pitch), found, true)) {
      Note& partner = *(*this)[found];
      // The search matches on pitch alone, so the note found may carry no end flag; it is then
      // left and not recorded.
      if (partner.IsEndOfTie) {
        partner.IsEndOfTie = false;
        Changed(changes, found.MeasureIndex);
      }
    }
  }
  for (int k = 0; k < target.GetNoteCount(); ++k) {
    Note& sounding = target.GetNote(k);
    if (!sounding.IsEndOfTie) continue;
    sounding.IsEndOfTie = false;
    Changed(changes, measureIndex);
    if (!sounding.Pitch) continue;
    NoteIndex found;
    if (SearchBackwardForNote(measureIndex, noteIndexInMeasure, HasPitch(*sounding.Pitch), found, true)) {
      Note& partner = *(*this)[found];
      if (partner.IsStartOfTie) {
        partner.IsStartOfTie = false;
        Changed(changes, found.MeasureIndex);
      }
    }
  }
  // Slur partners are searched among every entry: a slur may begin or end on a rest.
  if (target.IsStartOfSlur) {
    target.IsStartOfSlur = false;
    Changed(changes, measureIndex);
    NoteIndex found;
    if (SearchForwardForNote(measureIndex, noteIndexInMeasure, [](const Note& n) { return n.IsEndOfSlur; }, found,
                             false)) {
      At(found.MeasureIndex, found.NoteIndexInMeasure)->IsEndOfSlur = false;
      Changed(changes, found.MeasureIndex);
    }
  }
  if (target.IsEndOfSlur) {
    target.IsEndOfSlur = false;
    Changed(changes, measureIndex);
    NoteIndex found;
    if (SearchBackwardForNote(measureIndex, noteIndexInMeasure, [](const Note& n) { return n.IsStartOfSlur; },
                              found, false)) {
      At(found.MeasureIndex, found.NoteIndexInMeasure)->IsStartOfSlur = false;
      Changed(changes, found.MeasureIndex);
    }
  }
}

// Relies on the list being ordered by measure, entry and chord position, and on a group lying in
// one measure, since that is taken from its first index. Listed indexes refer to the staff before
// the call; shift and k translate them to the staff as edited so far.
bool Staff::DeleteNotes(const std::vector<NoteIndex>& noteIndexes) {
  bool anything = false;
  size_t position = 0;
  int previousMeasure = -1;
  int shift = 0;
  for (const int size : GroupingUtils::IterateNoteGroupSizes(noteIndexes, *this, true)) {
    const NoteIndex& first = noteIndexes[position];
    const NoteIndex& lastEntry = noteIndexes[position + static_cast<size_t>(size) - 1];
    const int m = first.MeasureIndex;
    if (m != previousMeasure) shift = 0;
    previousMeasure = m;
    int k = 0;
    for (int e = 0; e < size; ++e) {
      const NoteIndex& entry = noteIndexes[position + static_cast<size_t>(e)];
      if (e > 0 && entry.NoteIndexInMeasure != noteIndexes[position + static_cast<size_t>(e) - 1].NoteIndexInMeasure) {
        k = 0;
      }
      // k counts down for chord notes already removed from this entry. For positions 0, 1 and 2 of
      // a three-note chord, 0 goes first, then 1 is read at 0, which leaves a plain note, and 2
      // read at 0 makes DeleteNote remove the whole entry.
      const int chordPosition = entry.IndexInChord == -1 ? -1 : entry.IndexInChord + k;
      anything |= DeleteNote(m, shift + entry.NoteIndexInMeasure, chordPosition);
      if (entry.IndexInChord != -1) --k;
    }
    int d = 0;
    if (size >= 2) {
      Measure& measure = M(m);
      const int before = measure.Count();
      if (measure.FixRests(shift + first.NoteIndexInMeasure, shift + lastEntry.NoteIndexInMeasure + 1)) {
        Changed(changes, m);
        anything = true;
      }
      // Negative when rests were merged: three rests joined into one give d = -2, so an entry
      // listed at 5 later in the same measure is read at 3.
      d = measure.Count() - before;
    }
    // The upper bound includes d, so the marks cover what is left of the group: entries 2 to 5
    // with d = -2 mark 2 and 3.
    for (int x = shift + first.NoteIndexInMeasure; x <= shift + lastEntry.NoteIndexInMeasure + d; ++x) {
      changes.AddLegacyNoteIndex(NoteIndex(m, x, -1));
    }
    shift += d;
    position += static_cast<size_t>(size);
  }
  return anything;
}

// measureEndIndex is exclusive, and -1 stands for the end of the staff.
void Staff::FixTiesAndSlurs(int measureStartIndex, int measureEndIndex) {
  const int end = measureEndIndex == -1 ? static_cast<int>(Measures.size()) : measureEndIndex;
  TieSlurScan scan(*this);
  for (int i = measureStartIndex; i < end; ++i) scan.VisitMeasure(i);
  scan.Finish();
}

void Staff::SortChordOf(const NoteIndex& noteIndex) {
  const NotePtr& base = At(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  if (base->IsChord()) base->SortChord();
}

// Gives the note the alteration it has without a sign of its own: that of the nearest earlier
// entry in the measure with the same step and octave and a non-zero Alter, else that of the key
// signature.
void Staff::DeleteDecorator_Accidental(const NoteIndex& noteIndex) {
  Note& target = *(*this)[noteIndex];
  if (!target.Pitch) return;
  Measure& measure = M(noteIndex.MeasureIndex);
  for (int j = noteIndex.NoteIndexInMeasure - 1; j >= 0; --j) {
    const Note& earlier = *measure.Notes[static_cast<size_t>(j)];
    if (earlier.IsRest) continue;
    for (int k = 0; k < earlier.GetNoteCount(); ++k) {
      const Note& sounding = earlier.GetNote(k);
      if (sounding.Pitch && sounding.Pitch->Alter != 0 && sounding.Pitch->Step == target.Pitch->Step &&
          sounding.Pitch->Octave == target.Pitch->Octave) {
        target.Pitch->Alter = sounding.Pitch->Alter;
        // A new Alter can change the note's place in its chord, and a tied neighbour may no longer
        // have the same pitch, hence the sort and the scan.
        SortChordOf(noteIndex);
        Changed(changes, noteIndex.MeasureIndex);
        FixTiesAndSlurs(0, -1);
        return;
      }
    }
  }
  const KeySignature& key = measure.KeySignature;
  target.Pitch->Alter = !key.AffectsStep(target.Pitch->Step) ? 0 : (key.Fifths <= 0 ? -1 : 1);
  SortChordOf(noteIndex);
  Changed(changes, noteIndex.MeasureIndex);
  FixTiesAndSlurs(0, -1);
}

// Both ends are found before either flag changes, so a failed search returns false with the staff
// untouched.
bool Staff::DeleteDecorator_Tie(const NoteIndex& noteIndex) {
  Note& target = *(*this)[noteIndex];
  if (!target.IsStartOfTie) {
    ModelLog::Error("Trying to delete Tie from a note with no Tie");
    return false;
  }
  NoteIndex found;
  const std::function<bool(const Note&)> samePitch =
      target.Pitch ? HasPitch(*target.Pitch) : std::function<bool(const Note&)>([](const Note&) { return false; });
  const auto isEnd = [&samePitch](const Note& note) { return samePitch(note) && note.IsEndOfTie; };
  if (!SearchForwardForNote(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure, isEnd, found, true)) {
    ModelLog::Error("Could not find Tie pair of note searching forward from " +
                            std::to_string(noteIndex.MeasureIndex) + ", " +
                            std::to_string(noteIndex.NoteIndexInMeasure));
    return false;
  }
  target.IsStartOfTie = false;
  (*this)[found]->IsEndOfTie = false;
  Changed(changes, noteIndex.MeasureIndex);
  Changed(changes, found.MeasureIndex);
  return true;
}

// A slur is read from the entry, so IndexInChord is ignored. As with ties, nothing changes unless
// the far end is found.
bool Staff::DeleteDecorator_Slur(const NoteIndex& noteIndex) {
  Note& target = *At(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  if (!target.IsStartOfSlur) {
    ModelLog::Error("Trying to delete Slur from a note with no Slur");
    return false;
  }
  NoteIndex found;
  if (!SearchForwardForNote(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure,
                            [](const Note& note) { return note.IsEndOfSlur; }, found, false)) {
    ModelLog::Error("Could not find Slur pair of note searching forward from " +
                            std::to_string(noteIndex.MeasureIndex) + ", " +
                            std::to_string(noteIndex.NoteIndexInMeasure));
    return false;
  }
  target.IsStartOfSlur = false;
  At(found.MeasureIndex, found.NoteIndexInMeasure)->IsEndOfSlur = false;
  Changed(changes, noteIndex.MeasureIndex);
  Changed(changes, found.MeasureIndex);
  return true;
}

}  // namespace melodeck
