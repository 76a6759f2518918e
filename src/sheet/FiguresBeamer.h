#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "score/BeamGroup.h"
#include "score/Clef.h"
#include "score/Note.h"

namespace melodeck {

class NoteObject;

// Draws the beams of a measure's beam groups flat beyond the outermost head and makes the
// beamed notes' stems meet them; one stem direction per group.
class FiguresBeamer {
 public:
  using NoteObjects = std::vector<engine::Ref<NoteObject>>;

  static void CreateBeams(const NoteObjects& noteObjects, const std::vector<BeamGroup>& beamGroups, bool enableColliders);
  // Without notes or clef (figure-library groups) every stem stays up.
  static void PositionBeams(const NoteObjects& noteObjects, const std::vector<BeamGroup>& beamGroups,
                            const std::vector<NotePtr>* notes, const Clef* clef, bool allowInvert);
  static void GetFarthestNoteObjects(const NoteObjects& noteObjects, int startIndex, int endIndex, NoteObject*& topmostObj,
                                     NoteObject*& bottommostObj);
};

}  // namespace melodeck
