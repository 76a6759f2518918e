#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "score/Note.h"
#include "sheet/DecoratorType.h"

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

  // A decorator figure: where its sprite stands, its size on the library's scale (48 for a sharp,
  // which a note figure of scale 9 matches) and the figure's width.
  struct DecoratorPlacement {
    engine::Vector3 Position;
    float Scale = 48.0f;
    float Width = 35.0f;
  };
  [[nodiscard]] static DecoratorPlacement ForDecorator(DecoratorType type);
  // The local scale that shows a decorator of that size with the sheet's sprites, which are drawn
  // in the units of a note figure: accidentals at the note figures' scale, the dot as small as it
  // stands beside a note, the slur (an arc one unit long) as long as the size and as deep as the
  // sheet's arcs are beside notes of that scale.
  [[nodiscard]] static engine::Vector3 DecoratorSpriteScale(DecoratorType type, float scale);
};

}  // namespace melodeck
