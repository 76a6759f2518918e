#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "score/Note.h"

namespace melodeck {

// Sizes and places the figures of the figure library: notes 25 apart and centred on their group,
// short single notes and tuplet figures a little wider, rests larger and a little higher.
class FigureMenuLayout {
 public:
  FigureMenuLayout() = delete;

  static constexpr float kFigureHeight = 57.0f;

  struct NotePlacement {
    engine::Vector3 LocalPosition;
    engine::Vector3 LocalScale;
  };
  struct NoteGroup {
    float MinWidth = 0.0f;
    std::vector<NotePlacement> Notes;
  };

  // The layout of a note-group figure of these notes; isRestFigure adds room for a rest.
  [[nodiscard]] static NoteGroup ForNotes(const std::vector<NotePtr>& notes, bool isRestFigure);
};

}  // namespace melodeck
