#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "score/NoteIndex.h"
#include "score/Pitch.h"

namespace melodeck {

class Note;
class Staff;

// Every sounding note of a staff by pitch, in staff order, taken in one pass: answers the
// nearest-note searches of a staff (sub-notes included) without walking the staff each time.
// The staff must not change while it is in use.
class PitchOccurrences {
 public:
  explicit PitchOccurrences(const Staff& staff);

  // As Staff::SearchBackwardForNote / SearchForwardForNote from (measure, note) with chord
  // sub-notes searched, for a note of this pitch that also passes filter (none: any).
  bool Before(const Pitch& pitch, int measureIndex, int noteIndex, const std::function<bool(const Note&)>& filter,
              NoteIndex& found) const;
  bool After(const Pitch& pitch, int measureIndex, int noteIndex, const std::function<bool(const Note&)>& filter,
             NoteIndex& found) const;

 private:
  struct Occurrence {
    NoteIndex index;
    const Note* note;
  };
  struct PitchHash {
    size_t operator()(const Pitch& pitch) const noexcept { return static_cast<size_t>(pitch.GetHashCode()); }
  };

  std::unordered_map<Pitch, std::vector<Occurrence>, PitchHash> byPitch_;
};

}  // namespace melodeck
