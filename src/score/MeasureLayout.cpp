/*
 * Fills and cuts the time of a measure so that its entries stay written figures placed on the
 * beat. DivideTimeIntoNotes is the core: it walks a span from beat to beat and hands each stretch
 * to AppendPieces, which adds rests or tied copies of a template. The rest, replace and overflow
 * methods rebuild their spans through it, while FixLongNotes works on single entries without
 * regard to their place in the bar. Times and lengths are floats in which 1 is a quarter, so sums
 * drift and most comparisons allow Eps.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "score/ArgumentOutOfRangeException.h"
#include "score/LengthTypeExtensions.h"
#include "score/Measure.h"

namespace melodeck {

namespace {
// Spans whose nearest figure is this long or longer are cut into wholes.
constexpr float kWhole = 4.0f;

float SumOf(const std::vector<NotePtr>& notes) {
  float sum = 0.0f;
  for (const NotePtr& n : notes) sum += n->Length.Value;
  return sum;
}

NotePtr MakeRest(float value) {
  auto rest = std::make_shared<Note>();
  rest->IsRest = true;
  rest->Length = Length(value);
  return rest;
}

// Goes by the type of the nearest figure, not by the number itself, and relies on LengthType
// listing the longer types after Whole.
bool IsLongerThanWhole(float value) {
  return static_cast<int>(LengthTypeExtensions::LengthFromFloatValue(value).Type) > static_cast<int>(LengthType::Whole);
}

// An index equal to count passes, because it names the position after the last entry, where a
// range may end or notes may go.
void CheckRange(int index, int count, const char* what) {
  if (index < 0 || index > count) throw ArgumentOutOfRangeException(std::string(what) + " " + std::to_string(index));
}
}  // namespace

bool Measure::IsTimeAtIntervalStart(float t, float i) {
  if (!(i > 0.0f) || !std::isfinite(t)) return false;
  float q = t / i;
  float r = std::trunc(q);
  // The tolerance grows with the quotient; its tiny floor keeps it above zero, so that t = 0
  // passes the strict comparison.
  float tolerance = std::max(1e-6f * std::max(std::fabs(q), std::fabs(r)), 8 * std::numeric_limits<float>::denorm_min());
  if (std::fabs(r - q) < tolerance) return true;
  // A time within Eps of a boundary counts as the boundary.
  return std::fabs(t - std::nearbyint(q) * i) < Eps;
}

// On a boundary this gives the whole interval, never 0, so a caller that steps by it moves on. Off
// it, t = 1.25 with i = 0.5 has r = 2 and gives 0.5 - 0.25 = 0.25.
float Measure::GetTimeToEndOfInterval(float t, float i) {
  if (IsTimeAtIntervalStart(t, i)) return i;
  float r = std::trunc(t / i);
  return i - (t - r * i);
}

// Without a template the pieces are rests. With FigureSplit::Never the length stays one entry even
// if no figure matches it exactly.
void Measure::AppendPieces(float length, std::vector<NotePtr>& notes, const Note* noteTemplate,
                           FigureSplit split) const {
  // A value that no written figure expresses becomes several figures that add up to it.
  std::vector<float> pieces{length};
  if (split == FigureSplit::WhereUnwritten && !LengthTypeExtensions::IsWrittenExactly(length)) {
    pieces = LengthTypeExtensions::SplitIntoWrittenFigures(length);
  }
  for (float b : pieces) {
    if (!noteTemplate) {
      notes.push_back(MakeRest(b));
      continue;
    }
    // IsRest is not taken from the template, so callers pass null for a rest. Each piece is tied
    // on both sides here; DivideTimeIntoNotes then corrects the outer ends.
    auto piece = std::make_shared<Note>();
    piece->Pitch = noteTemplate->Pitch;
    piece->ChordNotes = Note::CopyNotes(noteTemplate->ChordNotes);
    piece->SetLength(b);
    for (int k = 0; k < piece->GetNoteCount(); ++k) {
      Note& sounding = piece->GetNote(k);
      sounding.IsStartOfTie = sounding.IsEndOfTie = true;
      sounding.IsStartOfSlur = sounding.IsEndOfSlur = false;
    }
    piece->IsStartOfSlur = piece->IsEndOfSlur = false;
    notes.push_back(piece);
  }
}

// Tries the largest step first: a closing tuplet, then strong beats, a beat unit, a subunit and
// finer values. With intervals 2, 1 and 0.5, a span from 0.5 to 4 becomes 0.5, 1 and 2, so that no
// figure hides a beat. Entries are appended after those already in notes, and time past the end of
// the bar gets none.
bool Measure::DivideTimeIntoNotes(float noteStartTime, float noteEndTime, std::vector<NotePtr>& notes,
                                  const Note* noteTemplate) const {
  const float strong = TimeSignature.StrongBeatInterval();
  const float unit = TimeSignature.BeatUnitLength();
  const float sub = TimeSignature.BeatSubUnitLength();
  const float shortest = LengthTypeExtensions::ShortestSupportedLength();
  const size_t first = notes.size();
  const float end = std::min(noteEndTime, TimeSignature.Length());
  float start = noteStartTime;
  if (!(sub > 0.0f) || !std::isfinite(start) || !std::isfinite(end)) return true;

  // Every round advances by at least the shortest figure or ends the span.
  for (int round = 0; round < 100000 && start < end - Eps; ++round) {
    float b = end - start;
    const Length& nearest = LengthTypeExtensions::LengthFromFloatValue(b);
    FigureSplit split = FigureSplit::WhereUnwritten;
    if (nearest.IsTuplet() && std::fabs(b - nearest.Value) < 0.005f) {
      // The rest of the span is one tuplet figure.
      split = FigureSplit::Never;
    } else if (IsTimeAtIntervalStart(start, strong) && start + strong <= end + Eps) {
      // Takes as many strong beats as fit. The 1e-4 makes up for drift: a quotient of 1.99995
      // still counts as 2.
      b = strong * std::trunc(b / strong + 1e-4f);
    } else if (IsTimeAtIntervalStart(start, unit) && start + unit <= end + Eps) {
      b = unit;
    } else if (IsTimeAtIntervalStart(start, sub) && start + sub <= end + Eps) {
      b = sub;
    } else {
      // Off the subunit grid, first aim for its next line; with less than a subunit left, b stays
      // the whole remainder. The loop then looks for a value that a figure matches, halving i: at
      // start 1 with 0.3125 left and no such figure, i = 0.25 fits and is taken, and the next
      // round handles 0.0625. Below the shortest figure it gives up and leaves the splitting to
      // AppendPieces.
      if (start + sub <= end + Eps) b = GetTimeToEndOfInterval(start, sub);
      float val = b;
      float i = sub;
      while (true) {
        b = LengthTypeExtensions::LengthFromFloatValue(val).Value;
        if (std::fabs(val - b) < Eps) break;
        i /= 2;
        if (i < shortest - Eps) {
          b = val;
          break;
        }
        if (IsTimeAtIntervalStart(start, i) && start + i <= end + Eps) val = i;
      }
    }
    if (b > Eps) {
      // Only one whole is written per round; start moves by 4 and the next round looks at the
      // remainder afresh.
      if (IsLongerThanWhole(b)) {
        b = kWhole;
        split = FigureSplit::WhereUnwritten;
      }
      // A positive b of Eps or less writes nothing but still moves start, whereas a b of zero
      // would never end the span.
      AppendPieces(b, notes, noteTemplate, split);
    } else if (b <= 0.0f) {
      break;
    }
    start += b;
  }

  // Only the outer ends take the template's slurs and ties, so the pieces stay tied to each other
  // and to the same neighbours as before. Entries before first belong to the caller and are not
  // touched.
  if (noteTemplate && notes.size() > first) {
    Note& head = *notes[first];
    Note& tail = *notes.back();
    head.IsStartOfSlur = noteTemplate->IsStartOfSlur;
    tail.IsEndOfSlur = noteTemplate->IsEndOfSlur;
    for (int k = 0; k < noteTemplate->GetNoteCount(); ++k) {
      if (k < head.GetNoteCount()) head.GetNote(k).IsEndOfTie = noteTemplate->GetNote(k).IsEndOfTie;
      if (k < tail.GetNoteCount()) tail.GetNote(k).IsStartOfTie = noteTemplate->GetNote(k).IsStartOfTie;
    }
  }
  return true;
}

// Adds up each run of neighbouring rests and divides it anew from its start time, so two rests of
// 0.5 on a beat can become one of 1. The range excludes endIndex, and -1 means up to the last
// entry. Notes keep their objects.
bool Measure::FixRests(int startIndex, int endIndex) {
  const int count = Count();
  if (endIndex == -1) endIndex = count;
  CheckRange(startIndex, count, "FixRests start");
  CheckRange(endIndex, count, "FixRests end");
  if (endIndex < startIndex) endIndex = startIndex;

  std::vector<NotePtr> result(Notes.begin(), Notes.begin() + startIndex);
  float t = SumOf(result);
  float s = 0.0f;
  for (int i = startIndex; i < endIndex; ++i) {
    const NotePtr& note = Notes[static_cast<size_t>(i)];
    if (note->IsRest) {
      s += note->Length.Value;
    } else {
      if (s > 0.0f) {
        DivideTimeIntoNotes(t - s, t, result, nullptr);
        s = 0.0f;
      }
      result.push_back(note);
    }
    t += note->Length.Value;
  }
  if (s > 0.0f) DivideTimeIntoNotes(t - s, t, result, nullptr);
  result.insert(result.end(), Notes.begin() + endIndex, Notes.end());

  // When the lengths come out the same, the old rest objects stay in place and false reports that
  // nothing changed.
  if (result.size() == Notes.size()) {
    bool same = true;
    for (int i = startIndex; i < endIndex && same; ++i) {
      same = result[static_cast<size_t>(i)]->Length == Notes[static_cast<size_t>(i)]->Length;
    }
    if (same) return false;
  }
  Notes = std::move(result);
  return true;
}

// Takes whole entries from index until they cover the new notes: a length of 1.5 over two quarters
// takes both and gives 2 as the length to replace. An empty list takes none and succeeds. On
// failure the count is 0, but both lengths are still set.
bool Measure::CanReplaceAt(int index, const std::vector<NotePtr>& notesToAdd, int& nNotesToReplace,
                           float& lengthOfNotesToInsert, float& lengthOfNotesToReplace) const {
  CheckRange(index, Count(), "CanReplaceAt index");
  const float insert = SumOf(notesToAdd);
  float replace = 0.0f;
  int taken = 0;
  for (int i = index; i < Count() && insert > replace + Eps; ++i) {
    replace += Notes[static_cast<size_t>(i)]->Length.Value;
    ++taken;
  }
  lengthOfNotesToInsert = insert;
  if (replace < insert - Eps) {
    nNotesToReplace = 0;
    lengthOfNotesToReplace = replace;
    return false;
  }
  // Makes the two lengths identical, so ReplaceAt sees a difference of exactly 0 and adds no tiny
  // rest.
  if (std::fabs(replace - insert) <= Eps) replace = insert;
  nNotesToReplace = taken;
  lengthOfNotesToReplace = replace;
  return true;
}

// A negative count asks CanReplaceAt for all three values; with a given count, only negative
// lengths are summed here. The measure stores copies, so the caller keeps its own notes. The
// callback runs after Notes is complete and gets the index of each new note, but not of the
// filling rests.
bool Measure::ReplaceAt(int index, const std::vector<NotePtr>& notesToAdd, const NoteCallback& onReplaceNote,
                        int nNotesToReplace, float lengthOfNotesToInsert, float lengthOfNotesToReplace) {
  CheckRange(index, Count(), "ReplaceAt index");
  if (nNotesToReplace < 0) {
    if (!CanReplaceAt(index, notesToAdd, nNotesToReplace, lengthOfNotesToInsert, lengthOfNotesToReplace)) return false;
  } else {
    if (index + nNotesToReplace > Count()) {
      throw ArgumentOutOfRangeException("ReplaceAt count " + std::to_string(nNotesToReplace));
    }
    if (lengthOfNotesToInsert < 0) lengthOfNotesToInsert = SumOf(notesToAdd);
    if (lengthOfNotesToReplace < 0) {
      lengthOfNotesToReplace = 0.0f;
      for (int i = index; i < index + nNotesToReplace; ++i) lengthOfNotesToReplace += Notes[static_cast<size_t>(i)]->Length.Value;
    }
  }

  std::vector<NotePtr> rests;
  // The time taken but not used becomes rests: 1.5 written over two quarters at 0 leaves the span
  // from 1.5 to 2.
  if (lengthOfNotesToReplace - lengthOfNotesToInsert > 0.0f) {
    const float at = CalculateTimeOfNoteAt(index);
    DivideTimeIntoNotes(at + lengthOfNotesToInsert, at + lengthOfNotesToReplace, rests, nullptr);
  }
  std::vector<NotePtr> result(Notes.begin(), Notes.begin() + index);
  for (const NotePtr& note : notesToAdd) result.push_back(Note::Copy(*note));
  result.insert(result.end(), rests.begin(), rests.end());
  result.insert(result.end(), Notes.begin() + index + nNotesToReplace, Notes.end());
  Notes = std::move(result);
  if (onReplaceNote) {
    for (int k = 0; k < static_cast<int>(notesToAdd.size()); ++k) onReplaceNote(index + k);
  }
  return true;
}

bool Measure::ReplaceAtTime(float timeInMeasure, const std::vector<NotePtr>& notesToAdd,
                            const NoteCallback& onReplaceNote) {
  const float insert = SumOf(notesToAdd);
  if (TimeSignature.Length() - timeInMeasure < insert - Eps) return false;

  float t = 0.0f;
  int j = -1;
  // Stops at the first entry that ends at or after the time; j stays -1 when the time is the start
  // of the bar.
  while (j + 1 < Count() && timeInMeasure > t + Eps) {
    ++j;
    t += Notes[static_cast<size_t>(j)]->Length.Value;
  }
  int writeIndex = j + 1;
  if (j >= 0 && t - timeInMeasure > Eps) {
    NotePtr entry = Notes[static_cast<size_t>(j)];
    const float entryStart = t - entry->Length.Value;
    std::vector<NotePtr> head;
    DivideTimeIntoNotes(entryStart, timeInMeasure, head, entry->IsRest ? nullptr : entry.get());
    // The head is no longer followed by the part it was tied to.
    if (!entry->IsRest && !head.empty()) {
      Note& last = *head.back();
      for (int k = 0; k < last.GetNoteCount(); ++k) last.GetNote(k).IsStartOfTie = false;
    }
    // One plain rest stands for the cut-off tail, and writeIndex points at it so that the new
    // notes replace it first. For quarters and time 1.5, the second becomes a head of 0.5 and a
    // rest of 0.5.
    head.push_back(MakeRest(t - timeInMeasure));
    Notes.erase(Notes.begin() + j);
    Notes.insert(Notes.begin() + j, head.begin(), head.end());
    writeIndex = j + static_cast<int>(head.size()) - 1;
  }
  int nReplace = 0;
  float ins = 0.0f, rep = 0.0f;
  if (!CanReplaceAt(writeIndex, notesToAdd, nReplace, ins, rep)) return false;
  return ReplaceAt(writeIndex, notesToAdd, onReplaceNote, nReplace, ins, rep);
}

// The first entry that crosses the end of the bar is shortened and all after it are dropped: in a
// bar of 4, a length of 2 at time 3 becomes 1. A bar that is too short gets a rest.
void Measure::FixOverflowsAndUnderflows() {
  const float length = TimeSignature.Length();
  float t = 0.0f;
  for (int i = 0; i < Count(); ++i) {
    const NotePtr note = Notes[static_cast<size_t>(i)];
    const float start = t;
    t += note->Length.Value;
    if (t <= length + Eps) continue;
    NotePtr copy = Note::Copy(*note);
    Notes.erase(Notes.begin() + i, Notes.end());
    const float left = length - start;
    if (left >= Eps) {
      // Rounding to four decimals removes the drift of the sum, so that 0.49999997 can match the
      // figure for 0.5.
      const float rounded = static_cast<float>(std::nearbyint(static_cast<double>(left) * 10000.0) / 10000.0);
      if (LengthTypeExtensions::IsWrittenExactly(rounded)) {
        copy->SetLength(rounded);
        Notes.push_back(copy);
      } else {
        DivideTimeIntoNotes(start, length, Notes, copy->IsRest ? nullptr : copy.get());
      }
    }
    return;
  }
  if (t < length - Eps) {
    Notes.push_back(MakeRest(length - t));
    // Only the new rest is divided; rests that stood before it keep their figures.
    FixRests(Count() - 1, Count());
  }
}

// Takes wholes off while the nearest figure ranks above Whole, so a 10 of that kind gives 4 and
// leaves 6 for the next test. Rests that already fit keep their objects; other entries are
// replaced by copies.
void Measure::FixLongNotes() {
  std::vector<NotePtr> result;
  for (const NotePtr& note : Notes) {
    const float v = note->Length.Value;
    if (note->IsRest && !IsLongerThanWhole(v) && LengthTypeExtensions::IsWrittenExactly(v)) {
      result.push_back(note);
      continue;
    }
    std::vector<float> pieces;
    float r = v;
    for (int round = 0; round < 100000 && r > Eps; ++round) {
      if (!IsLongerThanWhole(r)) {
        if (LengthTypeExtensions::IsWrittenExactly(r)) {
          pieces.push_back(r);
        } else {
          auto split = LengthTypeExtensions::SplitIntoWrittenFigures(r);
          pieces.insert(pieces.end(), split.begin(), split.end());
        }
        break;
      }
      pieces.push_back(kWhole);
      r -= kWhole;
    }
    // An entry of Eps or less yields no pieces and would otherwise vanish from the measure.
    if (pieces.empty()) pieces.push_back(v);
    for (size_t p = 0; p < pieces.size(); ++p) {
      NotePtr piece = Note::Copy(*note);
      piece->SetLength(pieces[p]);
      const bool isFirst = p == 0, isLast = p + 1 == pieces.size();
      if (!note->IsRest) {
        // The copies already carry the outer ties, so only the joins between pieces are added.
        for (int k = 0; k < piece->GetNoteCount(); ++k) {
          Note& sounding = piece->GetNote(k);
          if (!isLast) sounding.IsStartOfTie = true;
          if (!isFirst) sounding.IsEndOfTie = true;
        }
      }
      if (!isFirst) piece->IsStartOfSlur = false;
      if (!isLast) piece->IsEndOfSlur = false;
      result.push_back(piece);
    }
  }
  Notes = std::move(result);
}

}  // namespace melodeck
