/*
 * Lists the sounding notes of a staff by pitch in a single pass, then answers nearest-note
 * searches by binary search in the list of one pitch. The lists are filled in staff order, and
 * both searches depend on that order. They hold raw pointers to the staff's notes, so the notes
 * must outlive this object.
 */
#include "score/PitchOccurrences.h"

#include <algorithm>

#include "score/Staff.h"

namespace melodeck {

namespace {
// Compares measure and note only. Sub-notes of one chord count as the same place, so a search from
// a chord skips all of them.
bool EntryBefore(const NoteIndex& a, int measureIndex, int noteIndex) {
  return a.MeasureIndex < measureIndex || (a.MeasureIndex == measureIndex && a.NoteIndexInMeasure < noteIndex);
}
}  // namespace

PitchOccurrences::PitchOccurrences(const Staff& staff) {
  for (int m = 0; m < static_cast<int>(staff.Measures.size()); ++m) {
    const Measure& measure = *staff.Measures[static_cast<size_t>(m)];
    for (int n = 0; n < measure.Count(); ++n) {
      const Note& entry = *measure.Notes[static_cast<size_t>(n)];
      // A chord is entered through its sub-notes alone, each with its position k; a single note
      // gets -1 there.
      if (entry.IsChord()) {
        for (size_t k = 0; k < entry.ChordNotes.size(); ++k) {
          const Note& sub = *entry.ChordNotes[k];
          if (!sub.IsRest && sub.Pitch) byPitch_[*sub.Pitch].push_back({NoteIndex(m, n, static_cast<int>(k)), &sub});
        }
      } else if (!entry.IsRest && entry.Pitch) {
        byPitch_[*entry.Pitch].push_back({NoteIndex(m, n, -1), &entry});
      }
    }
  }
}

bool PitchOccurrences::Before(const Pitch& pitch, int measureIndex, int noteIndex,
                              const std::function<bool(const Note&)>& filter, NoteIndex& found) const {
  const auto list = byPitch_.find(pitch);
  if (list == byPitch_.end()) return false;
  const std::vector<Occurrence>& all = list->second;
  // Finds the first occurrence at or after the position. With entries at (0,2), (1,0) and (1,3), a
  // search from (1,3) stops at (1,3), and the step back below yields (1,0).
  auto end = std::partition_point(all.begin(), all.end(), [&](const Occurrence& o) {
    return EntryBefore(o.index, measureIndex, noteIndex);
  });
  // The nearest earlier entry with a passing note; within it, its first passing sub-note.
  for (auto it = end; it != all.begin();) {
    --it;
    if (filter && !filter(*it->note)) continue;
    auto first = it;
    // A chord can hold the pitch more than once, and stepping backward meets its last sub-note
    // first. This goes on through the same chord and keeps the earliest one that passes.
    while (first != all.begin()) {
      auto previous = std::prev(first);
      if (!previous->index.IsSameBaseNote(it->index)) break;
      if (!filter || filter(*previous->note)) it = previous;
      first = previous;
    }
    found = it->index;
    return true;
  }
  return false;
}

bool PitchOccurrences::After(const Pitch& pitch, int measureIndex, int noteIndex,
                             const std::function<bool(const Note&)>& filter, NoteIndex& found) const {
  const auto list = byPitch_.find(pitch);
  if (list == byPitch_.end()) return false;
  const std::vector<Occurrence>& all = list->second;
  // Skips everything up to and including the position's own entry: from (1,0) in the same example
  // the first candidate is (1,3). Sub-notes already come in ascending order, so no second pass is
  // needed.
  auto it = std::partition_point(all.begin(), all.end(), [&](const Occurrence& o) {
    return !EntryBefore(NoteIndex(measureIndex, noteIndex, -1), o.index.MeasureIndex, o.index.NoteIndexInMeasure);
  });
  for (; it != all.end(); ++it) {
    if (filter && !filter(*it->note)) continue;
    found = it->index;
    return true;
  }
  return false;
}

}  // namespace melodeck
