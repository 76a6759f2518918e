/*
 * Lays out one beam line over a run of notes and fits the stems to it. The child transforms and
 * their renderers are looked up first, by Awake or RenewParts, because Skin and PositionBeam work
 * on them. PositionBeam then sets the place, width and collider of the beam, and ScaleTails reads
 * the resulting local position to stretch each stem, so it has to run after PositionBeam. The
 * highlight outline follows the collider that PositionBeam sized.
 */
#include "sheet/BeamObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "sheet/NoteObject.h"
#include "sheet/SheetConfig.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SoftHighlightObject.h"

namespace melodeck {

namespace {
engine::SpriteRenderer* RendererOf(engine::Transform* t) {
  return t != nullptr ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

// Looks up only the parts that are not assigned yet, but takes the renderers anew each time.
void BeamObject::Awake() {
  if (BodyTransform == nullptr) BodyTransform = transform().Find(kBodyName);
  if (LeftTransform == nullptr) LeftTransform = transform().Find(kLeftName);
  if (RightTransform == nullptr) RightTransform = transform().Find(kRightName);
  if (BoxCollider == nullptr) BoxCollider = GetComponent<engine::BoxCollider2D>();
  bodyRenderer_ = RendererOf(BodyTransform);
  leftRenderer_ = RendererOf(LeftTransform);
  rightRenderer_ = RendererOf(RightTransform);
}

// Unlike Awake, this replaces the transforms even when they are set, which is needed once the
// children have been exchanged. The collider is left alone.
void BeamObject::RenewParts() {
  BodyTransform = transform().Find(kBodyName);
  LeftTransform = transform().Find(kLeftName);
  RightTransform = transform().Find(kRightName);
  bodyRenderer_ = RendererOf(BodyTransform);
  leftRenderer_ = RendererOf(LeftTransform);
  rightRenderer_ = RendererOf(RightTransform);
}

void BeamObject::Skin(const SheetSkinner& skinner) { skinner.LoadBeam(bodyRenderer_, leftRenderer_, rightRenderer_); }

float BeamObject::BeamRise(int beamLevel, int numberBeams) {
  // Past the third level every level moves out by one step, so the innermost beam keeps one
  // step from the heads.
  const int extra = std::max(0, numberBeams - 3);
  // With four levels extra is 1, so level 1 lies at 3 + 1 = 4 and level 4 at 3 + (1 - 3) = 1. With
  // two levels they lie at 3 and 2.
  return positionAdd.y + positionYSpacing * static_cast<float>(extra - (beamLevel - 1));
}

void BeamObject::PositionBeam(const std::vector<engine::Ref<NoteObject>>& noteObjects, int first, int last,
                              float farthestNoteY, int beamLevel, int numberBeams, bool areStemsDown, bool reverseSingleBeam) {
  NoteObject& a = *noteObjects.at(static_cast<size_t>(first))->GetNoteClosestToTailTip();
  NoteObject& b = *noteObjects.at(static_cast<size_t>(last))->GetNoteClosestToTailTip();
  const engine::Vector3 pa = a.transform().position(), pb = b.transform().position();
  // The world scale of the first note converts the constants, which are in note units, to world
  // units.
  const float l = a.transform().lossyScale().x;
  float w = 0, e = 0;
  if (first != last) {
    // The bar spans the distance between the two notes plus 0.33 note units.
    w = e = (endBeamX - iniBeamX) * l + (pb.x - pa.x);
  } else {
    // A beam over a single note is a stub 1.5 note units wide. Here e no longer equals the width:
    // its sign and size shift the centre, to the left by default and to the right when reversed.
    // With stems up and l = 1, the centre lies at -0.375 + 0.65 = 0.275 from the note, or at
    // 0.7125 + 0.65 = 1.3625 when reversed.
    w = 1.5f * l;
    if (reverseSingleBeam) {
      e = areStemsDown ? w : 0.95f * w;
    } else {
      e = areStemsDown ? -0.85f * w : -0.5f * w;
    }
  }
  const float x = areStemsDown ? pa.x + e / 2 - 1.5f * positionAdd.x * l : pa.x + e / 2 + positionAdd.x * l;
  const float rise = BeamRise(beamLevel, numberBeams) * l;
  const float y = areStemsDown ? farthestNoteY - rise : farthestNoteY + rise;
  transform().set_position({x, y, pa.z});

  const engine::Vector3 bar = BodyTransform->localScale();
  // Takes the note scale out of the width again, so a stub gets 1.5 at any note size.
  const float barX = w / l;
  BodyTransform->set_localScale({barX, bar.y, 1});
  for (engine::Transform* end : {LeftTransform, RightTransform}) {
    engine::Vector3 s = end->localScale();
    // Each end piece becomes an eighth as high as the bar and keeps its proportions. For bar.y =
    // 0.8 the height is 0.1, and an end scaled 0.2 by 0.4 becomes 0.05 by 0.1. A zero height has
    // no ratio to keep, so x then takes the height as well.
    const float y8 = bar.y * 0.125f;
    end->set_localScale({s.y != 0 ? s.x * y8 / s.y : y8, y8, s.z});
  }
  // Read after the loop, because the offsets below need the new end scales.
  const float leftX = LeftTransform->localScale().x, rightX = RightTransform->localScale().x;
  LeftTransform->set_localPosition({-barX / 2 - leftX / 4, 0, 0});
  RightTransform->set_localPosition({barX / 2 + rightX / 4, 0, 0});
  if (BoxCollider != nullptr && BoxCollider->enabled()) {
    // One collider size serves the whole stack of levels. Three beams give a height of 3 + 1.5 =
    // 4.5 and an offset of 1 towards the heads: up for stems down, down for stems up.
    BoxCollider->set_size({barX + leftX, static_cast<float>(numberBeams) + beamColliderMargin});
    const float offset = (static_cast<float>(numberBeams) - 1) / 2;
    BoxCollider->set_offset({0, areStemsDown ? offset : -offset});
  }
}

void BeamObject::ScaleTails(const std::vector<engine::Ref<NoteObject>>& noteObjects, int first, int last) {
  NoteObject& firstNote = *noteObjects.at(static_cast<size_t>(first));
  float b = transform().localPosition().y;
  NoteObject* reference = &firstNote;
  // For a chord, the height is taken off the beam position and the reference moves to the note
  // returned in closest.
  if (firstNote.IsChord()) {
    NoteObject *closest, *farthest;
    b -= firstNote.CalculateChordHeight(closest, farthest);
    reference = closest;
  }
  const float c = reference->transform().localPosition().y;
  const float t = transform().localScale().y;
  // In an ordinary group (the first head on the side its stem direction expects: below the middle
  // line for stems up) the correction is -0.34 t with stems up and +0.34 t with stems down; where
  // the head's side and the direction disagree it follows the direction the other way round.
  const bool down = firstNote.IsInverted;
  // The two comparisons together make the sign depend on c alone: c = 2 gives b + 0.34 t and c =
  // -2 gives b - 0.34 t, whichever way the stems point.
  const bool ordinary = (c >= 0) == down;
  const float base = ordinary == down ? b + 0.34f * t : b - 0.34f * t;
  for (int i = first; i <= last; ++i) {
    NoteObject& note = *noteObjects.at(static_cast<size_t>(i));
    if (note.IsRest()) continue;
    NoteObject& tip = *note.GetNoteClosestToTailTip();
    // The height difference to the reference is converted to the scale of this note. With c = 3, a
    // tip note at 1 and a scale of 0.5, h is base + 4.
    const float h = base + (c - tip.transform().localPosition().y) / tip.transform().localScale().y;
    if (note.IsChord()) {
      engine::Vector2 size = note.ScaleChordTail(h, false);
      note.PositionChordNotes();
      note.SetUpChordCollider({size.x, size.y - 1.3f});
    } else {
      note.ScaleSimpleTail(h, false);
      // Brings the collider length 2 closer to zero on either side: 7 becomes 5 and -7 becomes -5.
      note.SetUpSimpleNoteCollider(h > 0 ? h - 2 : h + 2);
    }
  }
}

void BeamObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig& sheetConfig) {
  const float n = sheetConfig.NoteScale;
  highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  // The scale 1 / n and the size c * n cancel out, so the outline covers the collider. With n = 2,
  // a collider 3 wide gives a size of 6 at scale 0.5. Without a collider, a unit box at height 0
  // is used.
  highlight.transform().set_localScale({1 / n, 1 / n, 0});
  const engine::Vector2 c = BoxCollider != nullptr ? BoxCollider->size() : engine::Vector2{1, 1};
  highlight.SpriteRenderer->set_size(c * n);
  engine::Vector3 p = highlight.transform().localPosition();
  highlight.transform().set_localPosition({p.x, BoxCollider != nullptr ? BoxCollider->offset().y : 0.0f, p.z});
}

}  // namespace melodeck
