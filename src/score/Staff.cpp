/*
 * Gives a staff its copying, indexed access, navigation and searching, and works out stem
 * directions and octaves. The access operators throw on a bad index, while NoteCount and
 * IsNoteIndexValid answer with 0 or false, and the navigation relies on that to stop at the edges.
 * A note's place is its measure, its position there and an index in the chord, where -1 stands for
 * the whole note or chord. Walking and searching run through the measures as one line of notes and
 * pass over empty ones.
 */
#include "score/Staff.h"

#include <cstdint>

#include "score/ArgumentOutOfRangeException.h"
#include "score/ClefTypeExtensions.h"
#include "score/NoteUtils.h"

namespace melodeck {

namespace {
// Accepts 0 to count - 1, so with a count of 0 every index throws. The message joins what and the
// number, as in "Note index 5".
void CheckIndex(int index, size_t count, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= count) {
    throw ArgumentOutOfRangeException(std::string(what) + " " + std::to_string(index));
  }
}

int Distance(const Pitch& pitch, int referenceStep, int referenceOctave) {
  return NoteUtils::ToneDifference(pitch.Step, pitch.Octave, referenceStep, referenceOctave);
}

// Adds up the tone distances of a note, or of all notes of a chord, from the reference pitch.
// Notes without a pitch add nothing, so a rest comes to 0.
int SumOfDistances(const Note& note, int referenceStep, int referenceOctave) {
  int total = 0;
  for (int k = 0; k < note.GetNoteCount(); ++k) {
    const Note& sounding = note.GetNote(k);
    if (sounding.Pitch) total += Distance(*sounding.Pitch, referenceStep, referenceOctave);
  }
  return total;
}
}  // namespace

// Only the measures are carried over; other members begin in their default state.
Staff::Staff(const Staff& other) : Measures(Measure::CopyMeasures(other.Measures)) {}

std::vector<StaffPtr> Staff::CopyStaves(const std::vector<StaffPtr>& staves) {
  std::vector<StaffPtr> copies;
  copies.reserve(staves.size());
  // A null entry stays null, so the copies keep the indexes of the originals.
  for (const StaffPtr& staff : staves) copies.push_back(staff ? std::make_shared<Staff>(*staff) : nullptr);
  return copies;
}

const MeasurePtr& Staff::operator[](int measureIndex) const {
  CheckIndex(measureIndex, Measures.size(), "Measure index");
  return Measures[static_cast<size_t>(measureIndex)];
}

// Ignores chords: the result is the main entry at that position. Both indexes are checked, the
// measure first.
const NotePtr& Staff::At(int measureIndex, int noteIndexInMeasure) const {
  const Measure& measure = *(*this)[measureIndex];
  CheckIndex(noteIndexInMeasure, measure.Notes.size(), "Note index");
  return measure.Notes[static_cast<size_t>(noteIndexInMeasure)];
}

const NotePtr& Staff::operator[](const NoteIndex& noteIndex) const {
  const NotePtr& note = At(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  if (noteIndex.IndexInChord == -1) return note;
  CheckIndex(noteIndex.IndexInChord, note->ChordNotes.size(), "Index in chord");
  return note->ChordNotes[static_cast<size_t>(noteIndex.IndexInChord)];
}

int Staff::NoteCount(int measureIndex) const {
  if (measureIndex < 0 || static_cast<size_t>(measureIndex) >= Measures.size()) return 0;
  return Measures[static_cast<size_t>(measureIndex)]->Count();
}

bool Staff::IsNoteIndexValid(const NoteIndex& noteIndex) const {
  // The measure and the note are tested before At is called, since At would throw on a bad index
  // where this method has to return false.
  if (noteIndex.MeasureIndex < 0 || static_cast<size_t>(noteIndex.MeasureIndex) >= Measures.size()) return false;
  if (noteIndex.NoteIndexInMeasure < 0 || noteIndex.NoteIndexInMeasure >= NoteCount(noteIndex.MeasureIndex)) return false;
  if (noteIndex.IndexInChord == -1) return true;
  const Note& note = *At(noteIndex.MeasureIndex, noteIndex.NoteIndexInMeasure);
  return note.IsChord() && noteIndex.IndexInChord >= 0 &&
         static_cast<size_t>(noteIndex.IndexInChord) < note.ChordNotes.size();
}

// Order matters, and chord indexes are ignored. If measure 2 has 4 notes, (2, 3) and (3, 0) are
// consecutive, but swapped they are not.
bool Staff::AreNotesConsecutiveInOrder(const NoteIndex& noteIndex1, const NoteIndex& noteIndex2) const {
  if (noteIndex1.MeasureIndex == noteIndex2.MeasureIndex) {
    return noteIndex2.NoteIndexInMeasure == noteIndex1.NoteIndexInMeasure + 1;
  }
  return noteIndex2.MeasureIndex == noteIndex1.MeasureIndex + 1 && noteIndex2.NoteIndexInMeasure == 0 &&
         noteIndex1.NoteIndexInMeasure == NoteCount(noteIndex1.MeasureIndex) - 1;
}

// Walks one note per step, forwards or backwards, and stays at the first or last note when it runs
// out. With measures of 4 and 3 notes, (0, 2) plus 3 goes over (0, 3) and (1, 0) to (1, 1). The
// chord index is passed on unchecked, so it may not fit the note reached.
NoteIndex Staff::IterateNoteIndex(const NoteIndex& noteIndex, int advancement) const {
  int m = noteIndex.MeasureIndex;
  int n = noteIndex.NoteIndexInMeasure;
  const int lastMeasure = static_cast<int>(Measures.size()) - 1;
  for (int step = 0; step < advancement; ++step) {
    if (n < NoteCount(m) - 1) {
      ++n;
    } else if (m < lastMeasure) {
      ++m;
      n = 0;
    } else {
      break;
    }
  }
  // Negated in a wider type, because the smallest int has no positive counterpart. For a positive
  // advancement this loop does not run.
  for (int step = 0; step < -static_cast<long long>(advancement); ++step) {
    if (n > 0) {
      --n;
    } else if (m > 0) {
      --m;
      // An empty measure would give -1, so its position is held at 0.
      n = std::max(0, NoteCount(m) - 1);
    } else {
      break;
    }
  }
  return {m, n, noteIndex.IndexInChord};
}

namespace {
// With chord search on, the filter sees the single notes of a chord and the first match is
// returned with its index. Otherwise it sees the note or chord as a whole, and the index is -1.
bool Test(const Note& note, int m, int n, const std::function<bool(const Note&)>& filter, NoteIndex& found,
          bool doSearchChordNotes) {
  if (note.IsChord() && doSearchChordNotes) {
    for (size_t k = 0; k < note.ChordNotes.size(); ++k) {
      if (filter(*note.ChordNotes[k])) {
        found = NoteIndex(m, n, static_cast<int>(k));
        return true;
      }
    }
    return false;
  }
  if (!filter(note)) return false;
  found = NoteIndex(m, n, -1);
  return true;
}
}  // namespace

bool Staff::SearchForwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                                 NoteIndex& foundNoteIndex, bool doSearchChordNotes) const {
  const int measures = static_cast<int>(Measures.size());
  for (int m = std::max(0, measureStart); m < measures; ++m) {
    const Measure& measure = *Measures[static_cast<size_t>(m)];
    // The start note itself is left out, so a noteStart of -1 is needed to include the first note.
    // Later measures begin at 0.
    const int from = m == measureStart ? std::max(0, noteStart + 1) : 0;
    for (int n = from; n < measure.Count(); ++n) {
      if (Test(*measure.Notes[static_cast<size_t>(n)], m, n, noteFilter, foundNoteIndex, doSearchChordNotes)) {
        return true;
      }
    }
  }
  // Looks like a real index, so callers must go by the return value.
  foundNoteIndex = NoteIndex(0, 0, 0);
  return false;
}

bool Staff::SearchBackwardForNote(int measureStart, int noteStart, const std::function<bool(const Note&)>& noteFilter,
                                  NoteIndex& foundNoteIndex, bool doSearchChordNotes) const {
  const int measures = static_cast<int>(Measures.size());
  for (int m = std::min(measureStart, measures - 1); m >= 0; --m) {
    const Measure& measure = *Measures[static_cast<size_t>(m)];
    // Only the starting measure is cut off before noteStart. If measureStart lies past the end, m
    // begins at the last measure, does not equal it, and the whole measure is searched.
    const int from = m == measureStart ? std::min(noteStart - 1, measure.Count() - 1) : measure.Count() - 1;
    for (int n = from; n >= 0; --n) {
      if (Test(*measure.Notes[static_cast<size_t>(n)], m, n, noteFilter, foundNoteIndex, doSearchChordNotes)) {
        return true;
      }
    }
  }
  foundNoteIndex = NoteIndex(0, 0, 0);
  return false;
}

std::vector<NoteIndex> Staff::IterateNotesBetween(const NoteIndex& first, const NoteIndex& last,
                                                  bool includeFirstNote, bool includeLastNote) const {
  int m = first.MeasureIndex;
  int i = first.NoteIndexInMeasure;
  if (!includeFirstNote && ++i >= NoteCount(m)) {
    ++m;
    i = 0;
  }
  int mLast = last.MeasureIndex;
  int iLast = last.NoteIndexInMeasure;
  // Leaving out the last note may step back into the measure before. For (0, 0) this gives measure
  // -1, and the loop below returns nothing.
  if (!includeLastNote && --iLast < 0) {
    --mLast;
    iLast = NoteCount(mLast) - 1;
  }
  std::vector<NoteIndex> result;
  const int measures = static_cast<int>(Measures.size());
  while ((m < mLast || (m == mLast && i <= iLast)) && m >= 0 && m < measures) {
    // Skips positions that do not exist, such as those in an empty measure.
    if (i < 0 || i >= NoteCount(m)) {
      ++m;
      i = 0;
      continue;
    }
    result.emplace_back(m, i, -1);
    if (++i >= NoteCount(m)) {
      ++m;
      i = 0;
    }
  }
  return result;
}

// Measures covered from first to last note count with their time signature's length, and only
// partly covered ones are added up note by note. With 4 notes per measure, (1, 2) to (3, 0) is
// notes 2 and 3 of measure 1, all of measure 2 and note 0 of measure 3. first must not come after
// last.
double Staff::SumLengthOfNotesOfRange(const NoteIndex& first, const NoteIndex& last) const {
  auto full = [this](int m) {
    const TimeSignature& ts = (*this)[m]->TimeSignature;
    return static_cast<double>(ts.BeatValue * static_cast<float>(ts.NBeats));
  };
  auto sum = [this](int m, int from, int to) {
    double total = 0.0;
    for (int n = from; n <= to; ++n) total += static_cast<double>(At(m, n)->Length.Value);
    return total;
  };
  const int m1 = first.MeasureIndex, m2 = last.MeasureIndex;
  const int n1 = first.NoteIndexInMeasure, n2 = last.NoteIndexInMeasure;
  if (m1 == m2) {
    if (n1 == 0 && n2 == (*this)[m1]->Count() - 1) return full(m1);
    return sum(m1, n1, n2);
  }
  double total = n1 == 0 ? full(m1) : sum(m1, n1, (*this)[m1]->Count() - 1);
  for (int m = m1 + 1; m < m2; ++m) total += full(m);
  total += n2 == (*this)[m2]->Count() - 1 ? full(m2) : sum(m2, 0, n2);
  return total;
}

// Adds the distances of all notes from the middle note, both ends included, and skips rests.
// Distances of 3 and -2 give 1, stems down; 1 and -4 give -3, stems up. A sum of 0 counts as down.
bool Staff::AreStemsDown(const std::vector<NotePtr>& notes, int startIndex, int endIndex, const Clef& clef) {
  const int referenceStep = ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType);
  const int referenceOctave = clef.OctaveOfMiddleNote();
  int total = 0;
  for (int i = startIndex; i <= endIndex; ++i) {
    CheckIndex(i, notes.size(), "Note index");
    const Note& note = *notes[static_cast<size_t>(i)];
    if (!note.IsRest) total += SumOfDistances(note, referenceStep, referenceOctave);
  }
  return total >= 0;
}

bool Staff::IsStemDown(const Note& note, const Clef& clef) {
  return SumOfDistances(note, ClefTypeExtensions::ToneOfMiddleNote(clef.ClefType), clef.OctaveOfMiddleNote()) >= 0;
}

// Picks the octave that puts the step on the wanted side of the middle note. With a middle note of
// step 6 in octave 4, step 0 gives d = -6, so octave 5 above and 4 below. The middle step itself,
// d = 0, goes an octave up when above is asked for and otherwise stays.
int Staff::OctaveOfPitch(ClefType clefType, int step, bool isAboveMiddleNote) {
  const int octave = ClefTypeExtensions::OctaveOfMiddleNote(clefType);
  const int d = step - ClefTypeExtensions::ToneOfMiddleNote(clefType);
  if (isAboveMiddleNote) return d <= 0 ? octave + 1 : octave;
  return d > 0 ? octave - 1 : octave;
}

bool Staff::operator==(const Staff& other) const {
  if (Measures.size() != other.Measures.size()) return false;
  for (size_t i = 0; i < Measures.size(); ++i) {
    if (!(*Measures[i] == *other.Measures[i])) return false;
  }
  return true;
}

int Staff::GetHashCode() const {
  return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Measures)) + 92821u);
}

std::string Staff::ToString() const {
  std::string text;
  // One line per measure with no line break at the end, and a null measure is written as "null".
  for (size_t i = 0; i < Measures.size(); ++i) {
    if (i > 0) text += "\n";
    text += Measures[i] ? Measures[i]->ToString() : "null";
  }
  return text;
}

}  // namespace melodeck
