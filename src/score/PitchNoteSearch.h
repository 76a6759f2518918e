#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
  // Whether those searches walked to an end of the staff from inside measures first..last without
  // meeting a note of the pitch (a rest of it included): then none stood before those measures, or
  // none after them. Reads only what the walks found, so it holds after the staff changed.
  [[nodiscard]] bool Absent(const Pitch& pitch, int firstMeasure, int lastMeasure) const;

 private:
  // One measure's part of a walk; visits no more than the budget allows.
  enum class Scan { Found, NotHere, OverBudget };
  // clean turns false when a note of the pitch did not pass.
  Scan ScanMeasure(const Pitch& pitch, int measureIndex, int fromNote, int step, const Filter& filter, NoteIndex& found,
                   bool& clean);
  const PitchOccurrences& Index();

  const Staff& staff_;
  long budget_;
  std::unique_ptr<PitchOccurrences> index_;
  // Pitches with no note from the staff's start to a measure, or from a measure to its end.
  std::vector<std::pair<Pitch, int>> noneBefore_;
  std::vector<std::pair<Pitch, int>> noneAfter_;
};

}  // namespace melodeck
