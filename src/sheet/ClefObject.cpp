/*
 * Places a clef on the staff, puts its octave-change sign above or below it and fits the collider
 * around both. The steps build on each other: Position sets the clef scale,
 * PositionAndScaleOctaveChange divides by that scale, and SetRendererAndColliderSize uses the
 * scales of both. The highlight then copies the finished collider. Sizes inside the clef are
 * relative to a clef height of 1.
 */
#include "sheet/ClefObject.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "functional/TransformExtensions.h"
#include "score/ClefTypeExtensions.h"
#include "sheet/SheetConfig.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

namespace {
enum class ClefFamily { G, F, C };

// Groups the clefs that share a sign shape, since the widths and margins below depend on the shape
// and not on the staff line. An unknown type throws.
ClefFamily FamilyOf(ClefType type) {
  switch (type) {
    case ClefType::Treble:
    case ClefType::FrenchViolin: return ClefFamily::G;
    case ClefType::Bass:
    case ClefType::BaritoneF:
    case ClefType::SubBass: return ClefFamily::F;
    case ClefType::Alto:
    case ClefType::Tenor:
    case ClefType::BaritoneC:
    case ClefType::MezzoSoprano:
    case ClefType::Soprano: return ClefFamily::C;
    default: throw std::invalid_argument("Unknown ClefType " + EnumName(type));
  }
}

// Counts a missing sign or sprite as height 0, so the layout sums still work.
float SignHeight(const engine::SpriteRenderer* sign) {
  return sign != nullptr && sign->sprite() ? sign->sprite()->size().y : 0.0f;
}
}  // namespace

void ClefObject::Awake() {
  if (Clef == nullptr) Clef = GetComponent<engine::SpriteRenderer>();
  if (collider == nullptr) collider = GetComponent<engine::BoxCollider2D>();
}

void ClefObject::Position(engine::Vector3 position, ClefType clefType, const SheetConfig& sheetConfig) {
  const float h = sheetConfig.StaffHeight, n = sheetConfig.HeightOfNoteSpots();
  float height = 0, dy = 0;
  // Clefs of one family share a height and differ only in dy, which moves them in multiples of n.
  // Tenor, for example, sits 2 n above Alto, and FrenchViolin sits 2 n below Treble. The type is
  // checked before the transform is touched, so an unknown one changes nothing.
  switch (clefType) {
    case ClefType::Treble: height = h * sheetConfig.TrebleClefPercentage, dy = -2; break;
    case ClefType::FrenchViolin: height = h * sheetConfig.TrebleClefPercentage, dy = -2 - 2 * n; break;
    case ClefType::Bass: height = h * sheetConfig.BassClefPercentage, dy = n; break;
    case ClefType::BaritoneF: height = h * sheetConfig.BassClefPercentage, dy = -n; break;
    case ClefType::SubBass: height = h * sheetConfig.BassClefPercentage, dy = 3 * n; break;
    case ClefType::Alto: height = h * sheetConfig.AltoClefPercentage, dy = 0; break;
    case ClefType::Tenor: height = h * sheetConfig.AltoClefPercentage, dy = 2 * n; break;
    case ClefType::BaritoneC: height = h * sheetConfig.AltoClefPercentage, dy = 4 * n; break;
    case ClefType::MezzoSoprano: height = h * sheetConfig.AltoClefPercentage, dy = -2 * n; break;
    case ClefType::Soprano: height = h * sheetConfig.AltoClefPercentage, dy = -4 * n; break;
    default: throw std::invalid_argument("Unknown ClefType " + EnumName(clefType));
  }
  TransformExtensions::SetLocalScaleYAndKeepAspect2D(transform(), height);
  transform().set_localPosition(position + engine::Vector3(0, dy, 0));
}

void ClefObject::PositionAndScaleOctaveChange(int octaveChangeValue, const SheetConfig& sheetConfig) {
  if (OctaveChange == nullptr) return;
  engine::Transform& sign = OctaveChange->transform();
  // Dividing by the clef scale keeps the sign the same size on tall and short clefs: an
  // OctaveChangeScale of 2 on a clef scaled by 4 gives 0.5.
  TransformExtensions::SetLocalScaleYAndKeepAspect2D(sign, sheetConfig.OctaveChangeScale / transform().localScale().y);
  const float sy = sign.localScale().y;
  const float v = octaveChangeValue > 0 ? 1.0f : -1.0f;
  // Half the clef plus half the sign plus the margin separates the two centres. A sign of height 1
  // at scale 0.5 lies at 1.5 * 0.5 + 0.05 = 0.8, above for a positive change and below otherwise.
  sign.set_localPosition({0, ((SignHeight(OctaveChange) * sy + 1) * 0.5f + octaveChangeMargin) * v, 0});
}

void ClefObject::SetRendererAndColliderSize(int octaveChangeValue, const SheetConfig& sheetConfig, ClefType clefType) {
  const ClefFamily family = FamilyOf(clefType);
  const float w = family == ClefFamily::G ? 0.385f : family == ClefFamily::F ? 0.851f : 0.628f;
  const float mx = family == ClefFamily::G ? 0.1f : 0.2f;
  const float my = family == ClefFamily::G ? 0.1f : family == ClefFamily::F ? 0.2f : 0.15f;
  if (Clef != nullptr) Clef->set_size({w, 1});
  if (collider == nullptr) return;
  // Without a sign the offset is reset too, so a clef that had one before does not keep the
  // shifted collider.
  if (octaveChangeValue == 0 || OctaveChange == nullptr) {
    collider->set_size({w + mx, 1 + my});
    collider->set_offset({0, 0});
    return;
  }
  const float h = SignHeight(OctaveChange);
  // This is the extra height the sign takes, margin included, in clef units.
  const float e = h * sheetConfig.OctaveChangeScale / transform().localScale().y + octaveChangeMargin;
  const float sy = OctaveChange->transform().localScale().y;
  const float v = octaveChangeValue > 0 ? 1.0f : -1.0f;
  collider->set_size({w + mx, 1 + my + e});
  // Shifts the collider by half of the added height, so it grows only towards the sign. With a
  // scaled sign height of 0.5, the collider grows by 0.55 and moves by 0.275, leaving the opposite
  // edge in place. This relies on the sign having been scaled already.
  collider->set_offset({0, (h * sy + octaveChangeMargin) * 0.5f * v});
}

void ClefObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  const engine::Vector3 s = transform().localScale();
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  // The inverse scale undoes the clef scale and the size below puts it back, so the outline
  // matches the collider without the sprite being stretched. Both x and y of the clef scale must
  // be nonzero.
  highlight.transform().set_localScale({1 / s.x, 1 / s.y, s.z});
  const engine::Vector2 c = collider->size();
  highlight.SpriteRenderer->set_size({c.x * s.x, c.y * s.y});
  engine::Vector3 p = highlight.transform().localPosition();
  highlight.transform().set_localPosition({p.x, collider->offset().y, p.z});
}

}  // namespace melodeck
