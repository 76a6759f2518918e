#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace melodeck {

// The shapes of the sheet that we draw ourselves rather than take from the music font, in the
// units of the templates that show them (SheetUnits). `pixelsPerSpace` is the resolution of the
// base picture; magnified or reduced they are painted again for the size they are shown at.
class SheetShapes {
 public:
  // A white square one unit a side, pivot in the centre (bars, beams, ledger lines, brackets).
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Block();
  // A beam's end piece: as thick as the beam once scaled to an eighth of the beam's y scale.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> BeamEnd();
  // The stem: its ink stands right of the tail object's origin and runs from the head up to the
  // share of the tail's y scale that is its visible length.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Stem();
  [[nodiscard]] static std::shared_ptr<engine::Sprite> NoteheadBlack(float pixelsPerSpace);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> NoteheadOpen(float pixelsPerSpace);
  // Two eyes over a note head (the static face).
  [[nodiscard]] static std::shared_ptr<engine::Sprite> NoteEyes(float pixelsPerSpace);
  // One flag of an eighth-or-shorter rest with its piece of the slanted stem, and the stem's foot.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> RestQuaverTop(float pixelsPerSpace);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> RestQuaverBottom(float pixelsPerSpace);
  // A tie or slur hanging below its ends: one unit long, its pivot on the left end.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Arc(float pixelsPerSpace, float midThickness, float depth);
  // The play stick, the play-range markers and the keyboard cursor, one unit high.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> PlayingCursor(float pixelsPerSpace);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> PlayingSectionMarker(float pixelsPerSpace, bool isStart);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> KeyboardCursor(float pixelsPerSpace);
  // A transparent pixel.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Invisible();
  // Outlines for hover highlights, drawn sliced: rounded or straight corners.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Outline(bool rounded);
  // The outline of a tie or slur, unsliced.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> ArcOutline(float pixelsPerSpace);
  // A rounded rectangle drawn sliced, for measure highlights.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> RoundedFill();
  // The eye pieces of animated faces, in the face's units: an open eye looking by (dx, dy)
  // (fractions of its room), or a closed one.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> FaceEye(float pixelsPerSpace, float dx, float dy, bool closed);
  [[nodiscard]] static std::shared_ptr<engine::Sprite> FaceBody(float pixelsPerSpace);
};

}  // namespace melodeck
