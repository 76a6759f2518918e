/*
 * Computes sizes and positions for the figure library without touching any object. ForNotes turns
 * a list of notes into a cell width and one placement per note, in the same order; the decorator
 * methods give a cell for a type and the sprite scale that suits it.
 */
#include "sheet/FigureMenuLayout.h"

#include "sheet/SheetUnits.h"

namespace melodeck {

FigureMenuLayout::NoteGroup FigureMenuLayout::ForNotes(const std::vector<NotePtr>& notes, bool isRestFigure) {
  NoteGroup group;
  const int count = static_cast<int>(notes.size());
  // An empty list gives width 0 and no placements, and front() below relies on this exit.
  if (count == 0) return group;
  const Note& firstNote = *notes.front();
  const bool shortSingle = count == 1 && !firstNote.IsRest && firstNote.Length.Value < 1.0f;
  const bool tupletFigure = firstNote.Length.TimeModification.has_value();
  const float perNote = shortSingle ? 33.0f : tupletFigure ? 28.0f : 25.0f;
  group.MinWidth = perNote * static_cast<float>(count) + (isRestFigure ? 10.0f : 0.0f);

  // Integer division puts an even group half a step left, which 12.5 corrects: two notes land at
  // -12.5 and 12.5, three at -25, 0 and 25. A tuplet of three shifts by -3 to -28, -3 and 22.
  const float base = count % 2 == 0 ? 12.5f : 0.0f;
  const float centre = shortSingle ? -5.5f : tupletFigure ? base - 3.0f : base;
  for (int i = 0; i < count; ++i) {
    const Note& note = *notes[static_cast<size_t>(i)];
    NotePlacement placement;
    const float x = centre + static_cast<float>(i - count / 2) * 25.0f;
    if (note.IsRest) {
      const bool quarterRest = note.Length.Type == LengthType::Quarter;
      placement.LocalPosition = {x, quarterRest ? -2.0f : -5.0f, 0.0f};
      placement.LocalScale = {12.6f, 12.6f, 1.4f};
    } else {
      placement.LocalPosition = {x, -18.0f, 0.0f};
      placement.LocalScale = {9.0f, 9.0f, 1.0f};
    }
    group.Notes.push_back(placement);
  }
  return group;
}

FigureMenuLayout::DecoratorPlacement FigureMenuLayout::ForDecorator(DecoratorType type) {
  switch (type) {
    case DecoratorType::Sharp: return {{0, -7, 0}, 48, 35};
    case DecoratorType::Flat: return {{0, 0, 0}, 48, 35};
    case DecoratorType::Natural: return {{0, -9, 0}, 33, 35};
    case DecoratorType::Dot: return {{0, -9, 0}, 36, 35};
    case DecoratorType::Slur: return {{0, -3, 0}, 48, 55};
    default: return {{0, 0, 0}, 48, 35};
  }
}

engine::Vector3 FigureMenuLayout::DecoratorSpriteScale(DecoratorType type, float scale) {
  // The note figures' scale for a decorator of scale 48.
  constexpr float kNoteUnits = 9.0f / 48.0f;
  switch (type) {
    case DecoratorType::Dot: {
      const float s = scale * kNoteUnits * SheetUnits::kNoteDotScale;
      return {s, s, 1};
    }
    case DecoratorType::Slur:
      // Length and depth scale separately: x follows the requested size, while y stays fixed at
      // the arc depth for a note of scale 9.
      return {scale, SheetUnits::kArcYScale * 9.0f, 1};
    default:
      // A size of 48 becomes 48 * 9 / 48 = 9, the scale of the note figures.
      return {scale * kNoteUnits, scale * kNoteUnits, 1};
  }
}

}  // namespace melodeck
