#pragma once

#include <functional>
#include <vector>

#include "score/Staff.h"
#include "sheet/selections/MeasureHighlightGeometry.h"
#include "sheet/selections/NotesHighlightInfo.h"
#include "sheet/selections/SelectionArea.h"

namespace melodeck {

// Where the highlight bars of a selection go: exactly along the note objects on one staff, and
// estimated from each measure's first-note spacing per quarter note on several staves.
class NoteHighlightGeometry {
 public:
  NoteHighlightGeometry() = delete;

  // A bar's sprite width and world x centre.
  struct BarPlacement {
    float Width = 0.0f;
    float WorldX = 0.0f;
  };

  // A bar from the left edge xL (the first note's world x, moved for a chord) to the right edge
  // xR; s is the drawn score's x scale and q the first note object's local x scale.
  [[nodiscard]] static BarPlacement SingleStaffBar(float leftWorldX, float rightWorldX, float scoreScaleX,
                                                   float firstNoteScaleX);

  // The left edge moves for a chord: q x (the chord's world x scale x -0.3) x 0.85 x the local x
  // scale of its first member's body.
  [[nodiscard]] static float ChordLeftEdgeShift(float firstNoteScaleX, float chordWorldScaleX,
                                                float firstMemberBodyScaleX);

  // The segments of one block, one per line of music it covers; the measure lengths come from
  // the score's first staff and the geometry from the first drawn staff's measures.
  [[nodiscard]] static std::vector<NotesHighlightInfo> MultiStaffSegments(
      const SelectionArea& block, const Staff& firstStaff,
      const std::function<MeasureHighlightGeometry(int measureIndex)>& measureAt);
};

}  // namespace melodeck
