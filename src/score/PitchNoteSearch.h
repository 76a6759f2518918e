#pragma once

#include <functional>
#include <memory>

#include "score/NoteIndex.h"
#include "score/Pitch.h"
#include "score/PitchOccurrences.h"

namespace melodeck {

class Note;
class Staff;

// The nearest-note searches of a staff by pitch that PitchOccurrences answers (sounding notes,
// sub-notes included), walked outward from the note while the walks stay short; once they have
// visited twice the staff's measures together, an index of the staff answers the rest. The staff
// must not change while it is in use.
class PitchNoteSearch {
 public:
  using Filter = std::function<bool(const Note&)>;
  // Walks first, or answers every search from the index.
  enum class Start { Walking, Indexed };

  explicit PitchNoteSearch(const Staff& staff, Start start = Start::Walking);
  ~PitchNoteSearch();

  bool Before(const Pitch& pitch, int measureIndex, int noteIndex, const Filter& filter, NoteIndex& found);
  bool After(const Pitch& pitch, int measureIndex, int noteIndex, const Filter& filter, NoteIndex& found);
  // Whether the nearest note of the pitch before (measure, note) starts a tie and the nearest after
  // it ends one: the tie a note moved onto that pitch there would join.
  bool SpanningTie(const Pitch& pitch, int measureIndex, int noteIndex, NoteIndex& start, NoteIndex& end);

 private:
  // One measure's part of a walk; visits no more than the budget allows.
  enum class Scan { Found, NotHere, OverBudget };
  Scan ScanMeasure(const Pitch& pitch, int measureIndex, int fromNote, int step, const Filter& filter, NoteIndex& found);
  const PitchOccurrences& Index();

  const Staff& staff_;
  long budget_;
  std::unique_ptr<PitchOccurrences> index_;
};

}  // namespace melodeck
