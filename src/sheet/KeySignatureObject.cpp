/*
 * Lays out the accidentals of a key signature from left to right and fits a click area around
 * them. Position moves the shared pen as it goes, so whatever is placed next starts after the
 * signature, and then sizes the collider from the final places. The soft highlight reads that
 * collider, so it needs Position to have run.
 */
#include "sheet/KeySignatureObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "sheet/DynamicValuesConfig.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetConfig.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

void KeySignatureObject::Awake() {
  if (boxCollider == nullptr) boxCollider = GetComponent<engine::BoxCollider2D>();
}

void KeySignatureObject::Position(const std::vector<float>& positions, const KeySignature& keySignature,
                                  DynamicValuesConfig& config, const SheetConfig& sheetConfig) {
  // Flats are drawn higher than their offset by a share of the note scale.
  const float raise = keySignature.Fifths < 0 ? 0.85f * sheetConfig.NoteScale : 0.0f;
  for (size_t i = 0; i < Accidentals.size(); ++i) {
    const engine::Vector3 pen = config.Position;
    // Accidentals beyond the given offsets stay at the pen's height.
    const float offset = i < positions.size() ? positions[i] : 0.0f;
    Accidentals[i]->transform().set_localPosition({pen.x, pen.y + raise + offset, pen.z});
    config.Position.x += sheetConfig.SpaceAfterKeySignatureItem;
  }
  SetupCollider(keySignature.Fifths > 0 ? 0.0f : 20.0f);
}

void KeySignatureObject::SetupCollider(float margin) {
  if (boxCollider == nullptr) return;
  // Without accidentals the extremes below would keep their huge start values and front() would
  // have no element.
  if (Accidentals.empty()) {
    boxCollider->set_enabled(false);
    return;
  }
  boxCollider->set_enabled(true);
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const KeySignatureDecorator* a : Accidentals) {
    const engine::Vector3 p = a->transform().localPosition();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const engine::Vector3 half = Accidentals.front()->transform().localScale() * 0.5f;
  // Half an accidental is added at both ends. For x from 0 to 10 and scale 4, w is 12 - (-2) = 14
  // and the centre -2 + 7 = 5.
  const float w = maxX + half.x - (minX - half.x), v = maxY + half.y - (minY - half.y);
  // The margin enlarges the size but not the centre, so 20 adds 10 on either side.
  boxCollider->set_size({w + margin, v + margin});
  boxCollider->set_offset({minX - half.x + w / 2, minY - half.y + v / 2});
}

void KeySignatureObject::DestroyAccidentals() {
  for (KeySignatureDecorator* a : Accidentals) {
    // Type selects the pool, so it has to match the one the accidental was taken from.
    switch (a->Type) {
      case DecoratorType::Sharp: ScorePools::Give(ScorePools::KeySignatureSharps, a); break;
      case DecoratorType::Flat: ScorePools::Give(ScorePools::KeySignatureFlats, a); break;
      case DecoratorType::Natural: ScorePools::Give(ScorePools::KeySignatureNaturals, a); break;
      default: throw std::logic_error("Unknown accidental value " + EnumName(a->Type));
    }
  }
  Accidentals.clear();
}

void KeySignatureObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  const engine::Vector3 s = transform().localScale();
  // The inverse scale cancels this object's own in x and y, and the size carries it instead: at
  // scale 2 a width of 14 becomes 28 at 0.5.
  highlight.transform().set_localScale({1 / s.x, 1 / s.y, s.z});
  const engine::Vector2 c = boxCollider->size(), o = boxCollider->offset();
  highlight.SpriteRenderer->set_size({c.x * s.x, c.y * s.y});
  highlight.transform().set_localPosition({o.x, o.y, 0});
}

}  // namespace melodeck
