#pragma once

#include <functional>
#include <optional>

#include "score/Note.h"
#include "score/Pitch.h"
#include "score/changes/MeasuresChanges.h"

// Small helpers shared by the staff's editing operations.
namespace melodeck::staff_editing {

// A sounding note (not a rest) of the given pitch.
inline std::function<bool(const Note&)> HasPitch(const Pitch& pitch) {
  return [pitch](const Note& note) { return !note.IsRest && note.Pitch && *note.Pitch == pitch; };
}

inline void Changed(MeasuresChanges& changes, int measureIndex) {
  changes.AddMeasureChange(measureIndex, MeasureChangeType::Change);
}

// Moves every recorded entry other than a deletion to the index newIndexOf gives, or drops it when
// that gives none. The mapping must keep distinct indexes distinct.
void RenumberMeasureChanges(MeasuresChanges& changes, const std::function<std::optional<int>(int)>& newIndexOf);

}  // namespace melodeck::staff_editing
