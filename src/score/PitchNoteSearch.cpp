/*
 * Finds the nearest sounding note of a pitch before or after a position, and the tie that spans
 * the position. Searches start as walks, measure by measure, and all of them draw on one shared
 * budget. When it runs out, Index builds a PitchOccurrences once, and from then on each search
 * skips its walk and asks that. Walks and index must agree on order and on chord sub-notes,
 * because a search may begin with one and finish with the other. SpanningTie also records pitches
 * that a walk proved missing, which Absent reads later.
 */
#include "score/PitchNoteSearch.h"

#include <algorithm>

#include "score/Staff.h"

namespace melodeck {

PitchNoteSearch::PitchNoteSearch(const Staff& staff, Start start)
    : staff_(staff), budget_(start == Start::Indexed ? 0 : 2 * static_cast<long>(staff.Measures.size()) + 16) {}

PitchNoteSearch::~PitchNoteSearch() = default;

const PitchOccurrences& PitchNoteSearch::Index() {
  if (!index_) index_ = std::make_unique<PitchOccurrences>(staff_);
  return *index_;
}

PitchNoteSearch::Scan PitchNoteSearch::ScanMeasure(const Pitch& pitch, int measureIndex, int fromNote, int step,
                                                   const Filter& filter, NoteIndex& found, bool& clean) {
  // OverBudget means this measure was not looked at, so the caller must not take it as "no note
  // here".
  if (budget_-- <= 0) return Scan::OverBudget;
  const Measure& measure = *staff_.Measures[static_cast<size_t>(measureIndex)];
  const auto test = [&](const Note& note) {
    // A note of another pitch leaves clean alone; a rest of this pitch, or one the filter refuses,
    // clears it, because the pitch is then present without being a match.
    if (!note.Pitch || !(*note.Pitch == pitch)) return false;
    if (!note.IsRest && (!filter || filter(note))) return true;
    clean = false;
    return false;
  };
  for (int n = fromNote; n >= 0 && n < measure.Count(); n += step) {
    const Note& entry = *measure.Notes[static_cast<size_t>(n)];
    if (entry.IsChord()) {
      // Sub-notes are tried from the first upwards in both directions, so a chord gives its first
      // passing sub-note even when walking backward; PitchOccurrences::Before keeps the same rule.
      for (size_t k = 0; k < entry.ChordNotes.size(); ++k) {
        if (test(*entry.ChordNotes[k])) {
          found = NoteIndex(measureIndex, n, static_cast<int>(k));
          return Scan::Found;
        }
      }
    } else if (test(entry)) {
      found = NoteIndex(measureIndex, n, -1);
      return Scan::Found;
    }
  }
  return Scan::NotHere;
}

bool PitchNoteSearch::Absent(const Pitch& pitch, int firstMeasure, int lastMeasure) const {
  // A walk that began at measure 5 and reached the start covers everything before measure 3, so it
  // answers for firstMeasure 3. The forward case mirrors this with lastMeasure, and either side
  // alone is enough.
  const auto before = [&](const std::pair<Pitch, int>& none) { return none.first == pitch && none.second >= firstMeasure; };
  const auto after = [&](const std::pair<Pitch, int>& none) { return none.first == pitch && none.second <= lastMeasure; };
  return std::any_of(noneBefore_.begin(), noneBefore_.end(), before) ||
         std::any_of(noneAfter_.begin(), noneAfter_.end(), after);
}

bool PitchNoteSearch::Before(const Pitch& pitch, int measureIndex, int noteIndex, const Filter& filter,
                             NoteIndex& found) {
  const int last = static_cast<int>(staff_.Measures.size()) - 1;
  for (int m = std::min(measureIndex, last); m >= 0 && !index_; --m) {
    const int from = m == measureIndex ? noteIndex - 1 : staff_.Measures[static_cast<size_t>(m)]->Count() - 1;
    bool clean = true;
    // The start is clamped to the measure's last note, since a backward scan starting past the end
    // would stop at once and miss the whole measure.
    const Scan scan = ScanMeasure(pitch, m, std::min(from, staff_.Measures[static_cast<size_t>(m)]->Count() - 1), -1,
                                  filter, found, clean);
    if (scan == Scan::Found) return true;
    if (scan == Scan::OverBudget) break;
    // Reaching measure 0 without a match settles the answer, so no index is built for it.
    if (m == 0) return false;
  }
  if (last < 0) return false;
  // Starts over from the original position rather than where the walk stopped; the measures
  // already walked held no match, so the result is the same.
  return Index().Before(pitch, measureIndex, noteIndex, filter, found);
}

bool PitchNoteSearch::After(const Pitch& pitch, int measureIndex, int noteIndex, const Filter& filter,
                            NoteIndex& found) {
  const int measures = static_cast<int>(staff_.Measures.size());
  for (int m = std::max(0, measureIndex); m < measures && !index_; ++m) {
    bool clean = true;
    const Scan scan = ScanMeasure(pitch, m, m == measureIndex ? std::max(0, noteIndex + 1) : 0, 1, filter, found, clean);
    if (scan == Scan::Found) return true;
    if (scan == Scan::OverBudget) break;
    if (m == measures - 1) return false;
  }
  // Past the last measure nothing can follow, and returning here avoids building the index for
  // nothing.
  if (measureIndex >= measures) return false;
  return Index().After(pitch, measureIndex, noteIndex, filter, found);
}

bool PitchNoteSearch::SpanningTie(const Pitch& pitch, int measureIndex, int noteIndex, NoteIndex& start,
                                  NoteIndex& end) {
  // Both sides step a measure at a time, so a side that rules the tie out ends the search early.
  const int measures = static_cast<int>(staff_.Measures.size());
  bool startFound = false;
  bool endFound = false;
  int back = std::min(measureIndex, measures - 1);
  int ahead = std::max(0, measureIndex);
  bool backClean = true;
  bool aheadClean = true;
  // Each round takes one measure backward and one forward, skipping a side already found. The
  // positions in start and end mean something only when the result is true, as either may be
  // filled before the other side fails.
  while (!index_ && !(startFound && endFound)) {
    if (!startFound) {
      if (back < 0) {
        // Recorded only if no rest of the pitch was met on the way, and only for a position inside
        // the staff.
        if (backClean && measureIndex < measures) noneBefore_.emplace_back(pitch, measureIndex);
        return false;
      }
      const int count = staff_.Measures[static_cast<size_t>(back)]->Count();
      const int from = back == measureIndex ? std::min(noteIndex - 1, count - 1) : count - 1;
      const Scan scan = ScanMeasure(pitch, back, from, -1, {}, start, backClean);
      if (scan == Scan::OverBudget) break;
      if (scan == Scan::Found) {
        // Only the nearest note counts: if it does not start a tie, an older one further back
        // cannot span this position.
        if (!staff_[start]->IsStartOfTie) return false;
        startFound = true;
      }
      --back;
    }
    if (!endFound) {
      if (ahead >= measures) {
        if (aheadClean && measureIndex >= 0) noneAfter_.emplace_back(pitch, measureIndex);
        return false;
      }
      const Scan scan =
          ScanMeasure(pitch, ahead, ahead == measureIndex ? std::max(0, noteIndex + 1) : 0, 1, {}, end, aheadClean);
      if (scan == Scan::OverBudget) break;
      if (scan == Scan::Found) {
        if (!staff_[end]->IsEndOfTie) return false;
        endFound = true;
      }
      ++ahead;
    }
  }
  if (startFound && endFound) return true;
  if (measures == 0) return false;
  const PitchOccurrences& index = Index();
  // Both sides are searched again from the position, overwriting whatever an interrupted walk had
  // put in start and end.
  return index.Before(pitch, measureIndex, noteIndex, {}, start) && staff_[start]->IsStartOfTie &&
         index.After(pitch, measureIndex, noteIndex, {}, end) && staff_[end]->IsEndOfTie;
}

}  // namespace melodeck
