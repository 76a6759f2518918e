/*
 * Puts notes into a staff where their length decides what they displace: a run of notes with gaps
 * laid across barlines, single notes turned into tuplet groups, and dots switched on or off. All
 * three let the measure replace what stands there, while a callback records the positions written.
 * Replacing changes the number of entries, so the two methods that take listed indexes shift them
 * within a measure. FixTiesAndSlurs then mends flags whose partner was replaced.
 */
#include <vector>

#include "score/LengthTypeExtensions.h"
#include "score/Staff.h"
#include "score/StaffEditing.h"
#include "score/TimeModification.h"
#include "score/TupletTypeExtensions.h"
#include "score/changes/NoteTooShortException.h"

namespace melodeck {

using staff_editing::Changed;

namespace {
// Slack for comparing sums of float lengths, since values such as a third have no exact binary
// form.
constexpr float kTolerance = 1e-4f;

float LengthOf(const Measure& measure) { return measure.TimeSignature.BeatValue * static_cast<float>(measure.TimeSignature.NBeats); }

// Depends on LengthType running from short to long; None is excluded by name because it is no
// length.
bool IsBreveOrLonger(const Length& length) {
  return static_cast<int>(length.Type) >= static_cast<int>(LengthType::Breve) &&
         length.Type != LengthType::None;
}

// Whether an entry is the note as given or a piece of it cut at a barline.
enum class Piece { AsGiven, CutAtBarline };

// Appends a note starting at time start of the measure to the pending list; a value that no single
// written figure expresses, or a piece cut at a barline that is longer than a whole, is laid out as
// the measure lays out time. A note that fits and has a figure keeps it.
void AppendPending(const Measure& measure, float start, const NotePtr& note, Piece piece,
                   std::vector<NotePtr>& pending) {
  const float value = note->Length.Value;
  const bool unwritten = !LengthTypeExtensions::IsWrittenExactly(value);
  const bool tooLong = piece == Piece::CutAtBarline && IsBreveOrLonger(Length(value));
  if (!unwritten && !tooLong) {
    pending.push_back(note);
    return;
  }
  const size_t before = pending.size();
  measure.DivideTimeIntoNotes(start, start + value, pending, note->IsRest ? nullptr : note.get());
  // If the division yields nothing, the note goes in as it is rather than being lost.
  if (pending.size() == before) pending.push_back(note);
}
}  // namespace

// r is the time left in measure m, and t is the time at which the pending pieces begin. Pieces are
// gathered per measure and written in one go at its barline, before a gap or at the end.
// noteIntervals[i] is the gap before note i, 0 where that list is shorter. Returns how many
// measures were appended.
int Staff::ReplaceAtTimeWithOverflow(int measureIndex, float timeInMeasure, const std::vector<NotePtr>& notesToAdd,
                                     const std::vector<float>& noteIntervals) {
  const int count0 = static_cast<int>(Measures.size());
  int m = measureIndex;
  float t = timeInMeasure;
  float r = LengthOf(M(m)) - t;
  std::vector<NotePtr> pending;

  auto write = [&]() {
    if (pending.empty()) return;
    const int at = m;
    M(m).ReplaceAtTime(t, pending, [this, at](int written) { changes.AddLegacyNoteIndex(NoteIndex(at, written, -1)); });
    pending.clear();
  };
  auto moveToNext = [&]() {
    ++m;
    if (m >= static_cast<int>(Measures.size())) {
      Measures.push_back(Measure::GenerateEmptyMeasure(M(m - 1)));
      changes.AddMeasureChange(m, MeasureChangeType::Add);
    }
  };

  for (size_t i = 0; i < notesToAdd.size(); ++i) {
    float gap = i < noteIntervals.size() ? noteIntervals[i] : 0.0f;
    if (gap > 0.0f) {
      if (!pending.empty()) {
        // The pending pieces belong at the old t, so they are written before the gap moves it.
        write();
        Changed(changes, m);
      }
      bool atStart = false;
      // A gap that reaches the barline runs on into the next measure. With r = 0.25, a gap of 0.5
      // and a next measure of length 1, 0.25 of the gap is left over, so r becomes 0.75 and t
      // 0.25.
      while (gap >= r - kTolerance) {
        const float left = r;
        moveToNext();
        gap -= left;
        r = LengthOf(M(m));
        if (gap <= 0.0f) {
          t = 0.0f;
          atStart = true;
          break;
        }
      }
      if (!atStart) {
        r -= gap;
        t = LengthOf(M(m)) - r;
      }
    }

    NotePtr x = notesToAdd[i];
    Piece piece = Piece::AsGiven;
    const bool lastNote = i + 1 == notesToAdd.size();
    while (true) {
      const float start = LengthOf(M(m)) - r;
      r -= x->Length.Value;
      NotePtr carry;
      Piece carryPiece = piece;
      if (r > kTolerance) {
        AppendPending(M(m), start, x, piece, pending);
        break;
      }
      if (r > -kTolerance && r < kTolerance) {
        AppendPending(M(m), start, x, piece, pending);
      } else if (r == kTolerance) {
        carry = x;
      } else {
        // Crosses the barline: the first piece fills exactly the time left, the rest is carried on.
        const float left = r + x->Length.Value;
        // With 0.25 left, a note of 0.5 gives r = -0.25, a first piece of 0.25 and a carry of 0.25
        // for the next measure.
        NotePtr first = Note::Copy(*x);
        first->SetLength(left);
        for (int k = 0; k < first->GetNoteCount(); ++k) first->GetNote(k).IsStartOfTie = !x->IsRest;
        AppendPending(M(m), start, first, Piece::CutAtBarline, pending);
        // Copied from x and not from first, so the start flag just set on first does not reach the
        // last piece.
        carry = Note::Copy(*x);
        carryPiece = Piece::CutAtBarline;
        carry->SetLength(-r);
        for (int k = 0; k < carry->GetNoteCount(); ++k) carry->GetNote(k).IsEndOfTie = !x->IsRest;
      }
      write();
      if (m < count0) Changed(changes, m);
      // A last note that ends on the barline must not open another measure.
      if (!carry && lastNote) break;
      moveToNext();
      t = 0.0f;
      r = LengthOf(M(m));
      if (!carry) break;
      x = carry;
      piece = carryPiece;
    }
  }
  if (!pending.empty()) {
    write();
    if (m < count0) Changed(changes, m);
  }
  FixTiesAndSlurs(0, -1);
  return static_cast<int>(Measures.size()) - count0;
}

// Replaces a note by Denominator equal notes that together last as long as it did. With Numerator
// 2 and Denominator 3, a note of 0.25 tries the next shorter type: 0.125 * 2 = 0.25 fits, and the
// three notes last 0.25 / 3 each. A dotted note of 0.375 fails, as 0.125 * 2 falls short, and is
// listed in tupletFailedNoteIndexes, which stays unset if there is no failure.
void Staff::ConvertToTuplets(const std::vector<NoteIndex>& selectedNoteIndexes, TupletType tupletType,
                             std::optional<std::vector<NoteIndex>>& tupletFailedNoteIndexes) {
  const TimeModification ratio(tupletType);
  const int denominator = ratio.Denominator;
  const int numerator = ratio.Numerator;
  tupletFailedNoteIndexes.reset();
  bool repair = false;
  int converted = 0;
  int previousMeasure = -1;
  try {
    for (const NoteIndex& listed : selectedNoteIndexes) {
      if (listed.MeasureIndex != previousMeasure) {
        converted = 0;
        previousMeasure = listed.MeasureIndex;
      }
      // Conversions made earlier in the measure have added Denominator - 1 entries apiece: after
      // two of them with Denominator 3, an index listed as 4 is found at 8. The list must
      // therefore be in ascending order.
      const int index = listed.NoteIndexInMeasure + (denominator - 1) * converted;
      const NotePtr note = At(listed.MeasureIndex, index);
      const float value = note->Length.Value;
      const int ownType = static_cast<int>(note->Length.Type);
      int candidate = ownType - 1;
      float groupLength = 0.0f;
      bool fits = false;
      while (true) {
        if (candidate < static_cast<int>(LengthType::SixtyFourth)) {
          const bool shortest = candidate < 0 || ownType <= static_cast<int>(LengthType::SixtyFourth);
          const float duration =
              shortest ? 0.0f : LengthTypeExtensions::ToFloatValue(static_cast<LengthType>(candidate)) * numerator;
          throw NoteTooShortException(duration, true);
        }
        groupLength = LengthTypeExtensions::ToFloatValue(static_cast<LengthType>(candidate)) * numerator;
        if (groupLength < value - kTolerance) break;
        if (groupLength >= value + kTolerance) {
          --candidate;
          continue;
        }
        fits = true;
        break;
      }
      if (!fits) {
        if (!tupletFailedNoteIndexes) tupletFailedNoteIndexes.emplace();
        tupletFailedNoteIndexes->push_back(listed);
        continue;
      }
      const Length figure(groupLength / static_cast<float>(denominator), static_cast<LengthType>(candidate), false,
                          ratio);
      NotePtr copy = Note::Copy(*note);
      copy->Length = figure;
      // The copy drops its ties and slurs, but the partners still carry theirs, so a scan is
      // needed at the end.
      if (copy->IsEndOfTie || copy->IsStartOfTie || copy->IsEndOfSlur || copy->IsStartOfSlur) {
        copy->IsEndOfTie = copy->IsStartOfTie = copy->IsEndOfSlur = copy->IsStartOfSlur = false;
        repair = true;
      }
      for (const NotePtr& sub : copy->ChordNotes) {
        sub->Length = figure;
        if (sub->IsStartOfTie || sub->IsEndOfTie) {
          sub->IsStartOfTie = sub->IsEndOfTie = false;
          repair = true;
        }
      }
      std::vector<NotePtr> group{copy};
      for (int k = 1; k < denominator; ++k) group.push_back(Note::Copy(*copy));
      const int m = listed.MeasureIndex;
      M(m).ReplaceAt(index, group, [this, m](int written) { changes.AddLegacyNoteIndex(NoteIndex(m, written, -1)); });
      Changed(changes, m);
      ++converted;
    }
  } catch (const NoteTooShortException&) {
    // The conversions made so far stay; their partners' flags are mended and recorded before the throw.
    if (repair) FixTiesAndSlurs(0, -1);
    throw;
  }
  if (repair) FixTiesAndSlurs(0, -1);
}

// Turns 0.375 into 0.25 when areAllNotesDotted is set, and 0.25 into 0.375 when it is not. A
// result of a breve or longer sets hadError and stops the loop, with earlier notes staying
// changed. A note that CanReplaceAt turns down is skipped without an error.
bool Staff::ToggleDottedNotes(const std::vector<NoteIndex>& noteIndexes, bool areAllNotesDotted, bool& hadError) {
  hadError = false;
  bool result = false;
  int shift = 0;
  int previousMeasure = -1;
  int swallowedUpTo = -1;
  for (const NoteIndex& listed : noteIndexes) {
    const int m = listed.MeasureIndex;
    if (m != previousMeasure) {
      shift = 0;
      swallowedUpTo = -1;
      previousMeasure = m;
    }
    if (listed.NoteIndexInMeasure <= swallowedUpTo) continue;
    const int index = listed.NoteIndexInMeasure + shift;
    const NotePtr note = At(m, index);
    float newLength = 0.0f;
    if (areAllNotesDotted) {
      newLength = note->Length.Value / 1.5f;
    } else {
      if (note->Length.IsDotted) {
        changes.AddLegacyNoteIndex(NoteIndex(m, index, -1));
        continue;
      }
      newLength = note->Length.Value * 1.5f;
    }
    NotePtr copy = Note::Copy(*note);
    copy->SetLength(newLength);
    if (IsBreveOrLonger(copy->Length)) {
      hadError = true;
      break;
    }
    Measure& measure = M(m);
    int nReplaced = 0;
    float inserted = 0.0f, replaced = 0.0f;
    if (!measure.CanReplaceAt(index, {copy}, nReplaced, inserted, replaced)) continue;
    const int before = measure.Count();
    measure.ReplaceAt(index, {copy}, [this, m](int written) { changes.AddLegacyNoteIndex(NoteIndex(m, written, -1)); },
                      nReplaced, inserted, replaced);
    Changed(changes, m);
    FixTiesAndSlurs(0, -1);
    result = true;
    shift += measure.Count() - before;
    // A longer note replaces entries after it. If the one listed at 2 takes up two entries, the
    // one listed at 3 is gone and must be skipped.
    if (!areAllNotesDotted && nReplaced > 1) swallowedUpTo = listed.NoteIndexInMeasure + nReplaced - 1;
  }
  return result;
}

}  // namespace melodeck
