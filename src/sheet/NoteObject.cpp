/*
 * Lays out, skins and recycles the drawn form of notes, rests and chords. A chord object holds
 * member note objects and mostly passes calls on to them, while a lone note acts on its own
 * renderers. The direction set by SetInverted decides which chord member is the base, the one
 * farthest from the stem tip; that member draws the chord's stem, and the sorts move the beams
 * when the base changes. Stem and collider methods therefore need the direction and the chord
 * order settled first. DestroyNote undoes all this and returns the parts to the shared pools.
 */
#include "sheet/NoteObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "functional/ListExtensions.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/BeamObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/FiguresInstantiator.h"
#include "sheet/NoteObjectAnimatedBody.h"
#include "sheet/ScorePools.h"
#include "sheet/SheetSkinner.h"
#include "sheet/SoftHighlightObject.h"
#include "sheet/TupletObject.h"

namespace melodeck {

// Scratch ranks for SortChord, shared by all note objects to save an allocation per sort; its
// contents mean nothing between calls, and it grows but does not shrink.
std::vector<int> NoteObject::sortCache;

namespace {
engine::SpriteRenderer* RendererOf(engine::Transform* t) {
  return t != nullptr ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
}
void SetEnabled(engine::SpriteRenderer* r, bool enabled) {
  if (r != nullptr && r->enabled() != enabled) r->set_enabled(enabled);
}
}  // namespace

// Rest objects end up with a null TailTransform, which DestroyNote later uses to tell which pool
// this object goes back to.
void NoteObject::Awake() {
  BodyTransform = transform().Find("Body");
  EyesTransform = transform().Find("Eyes");
  TailTransform = transform().Find("Tail");
  TailTopTransform = transform().Find("TailTop");
  bodyRenderer = RendererOf(BodyTransform);
  eyesRenderer = RendererOf(EyesTransform);
  tailRenderer = RendererOf(TailTransform);
  tailTopRenderer = RendererOf(TailTopTransform);
  ColliderObj = GetComponent<engine::BoxCollider2D>();
}

int NoteObject::GetNoteObjectCount() const { return ChordNoteObjects.empty() ? 1 : static_cast<int>(ChordNoteObjects.size()); }

// Without members the index is ignored and the object returns itself, matching the count of 1
// above, so callers can loop over lone notes and chords alike. With members, a bad index throws.
NoteObject* NoteObject::GetNoteObject(int index) {
  return ChordNoteObjects.empty() ? this : ChordNoteObjects.at(static_cast<size_t>(index)).get();
}

void NoteObject::CalculateClosestAndFarthestNoteInChord(NoteObject*& closest, NoteObject*& farthest) {
  if (ChordNoteObjects.empty()) {
    closest = farthest = this;
    return;
  }
  NoteObject* first = ChordNoteObjects.front().get();
  NoteObject* last = ChordNoteObjects.back().get();
  // Relies on the members being ordered highest first: with the stem up the tip is above the first
  // one, with the stem down it is below the last.
  closest = IsInverted ? last : first;
  farthest = IsInverted ? first : last;
}

NoteObject* NoteObject::GetNoteClosestToTailTip() {
  NoteObject *closest, *farthest;
  CalculateClosestAndFarthestNoteInChord(closest, farthest);
  return closest;
}

NoteObject* NoteObject::GetNoteFarthestFromTailTip() {
  NoteObject *closest, *farthest;
  CalculateClosestAndFarthestNoteInChord(closest, farthest);
  return farthest;
}

float NoteObject::CalculateChordHeight(NoteObject*& closest, NoteObject*& farthest) {
  CalculateClosestAndFarthestNoteInChord(closest, farthest);
  const engine::Transform& f = farthest->transform();
  // Dividing by the scale turns the distance into note units. Heads at y 10 and 4 with scale 2
  // give (10 - 4) / 2 = 3 for a stem up and (4 - 10) / 2 = -3 for a stem down.
  return (closest->transform().localPosition().y - f.localPosition().y) / f.localScale().y;
}

bool NoteObject::SetInverted(bool isInverted) {
  // Each member runs this same check on its own flag, so a member that already points the right
  // way is left alone.
  if (IsInverted == isInverted) return false;
  if (!ChordNoteObjects.empty()) {
    for (auto& member : ChordNoteObjects) member->SetInverted(isInverted);
  } else {
    setInvertedNote(isInverted);
  }
  IsInverted = isInverted;
  return true;
}

// Each sign is set from the direction on top of the absolute value instead of being toggled, so
// calling this twice with the same direction gives the same result.
void NoteObject::setInvertedNote(bool isInverted) {
  if (AnimatedBody) AnimatedBody->SetInvertedNoteFace(isInverted);
  if (bodyRenderer != nullptr) bodyRenderer->set_flipX(isInverted);
  if (eyesRenderer != nullptr) eyesRenderer->set_flipX(isInverted);
  if (ColliderObj != nullptr) {
    engine::Vector2 o = ColliderObj->offset();
    ColliderObj->set_offset({o.x, (isInverted ? -1.0f : 1.0f) * std::fabs(o.y)});
  }
  for (engine::Transform* t : {TailTransform, TailTopTransform}) {
    if (t == nullptr) continue;
    // The y position stays positive here even for a stem down; the tail scaling methods give it
    // its sign, so they have to run after a change of direction.
    t->set_localPosition({isInverted ? tailXWhenDown : tailXWhenUp, std::fabs(t->localPosition().y), 0});
    engine::Vector3 s = t->localScale();
    t->set_localScale({s.x, (isInverted ? -1.0f : 1.0f) * std::fabs(s.y), s.z});
  }
}

// Walks from the note farthest from the tip towards the tip, so the base note stays on its normal
// side and its neighbour is the one that moves.
void NoteObject::PositionChordNotes() {
  const int n = static_cast<int>(ChordNoteObjects.size());
  if (n == 0) return;
  const bool up = !IsInverted;
  const int towardTip = up ? 1 : -1;
  std::optional<int> previous;
  for (int k = 0; k < n; ++k) {
    NoteObject& member = *ChordNoteObjects[static_cast<size_t>(up ? n - 1 - k : k)];
    const int total = member.Note && member.Note->Pitch ? member.Note->Pitch->ToTotalStep() : 0;
    // With the stem up, steps 30, 31 and 32 are met in that order: 30 stays, 31 is one step above
    // it and moves, and 32 stays because a moved note clears the comparison. Two notes in a row
    // are thus not both moved. With the stem down the neighbour looked for is one step lower.
    const bool moved = previous && (total == *previous || total == *previous + towardTip);
    engine::Transform& t = member.transform();
    float x = 0;
    if (moved) {
      float headScale = member.BodyTransform != nullptr ? member.BodyTransform->localScale().x : 1.0f;
      // Stem up shifts to the right, stem down to the left. A note scale of 1 and a head scale of
      // 4 give 1 * 0.85 * 4 = 3.4.
      x = (up ? 1.0f : -1.0f) * t.localScale().x * PercentageOfChordNoteBodyUsedToMoveToOtherSideOfStem * headScale;
    }
    engine::Vector3 p = t.localPosition();
    // Notes that stay get x 0, which also brings back a note moved by an earlier layout.
    if (p.x != x) t.set_localPosition({x, p.y, p.z});
    previous = moved ? std::nullopt : std::optional<int>(total);
  }
}

engine::Vector2 NoteObject::ScaleSimpleTail(float tailHeight, bool isTailTopEnabled) {
  if (TailTransform == nullptr) return {};
  // A height of 4 gives a scale of 4 / 0.665, about 6.02, and a y position of about 3.01. A
  // negative height turns both negative, which makes the stem point down.
  const float scaleY = tailHeight / TailTopInPercentage;
  engine::Vector3 s = TailTransform->localScale();
  TailTransform->set_localScale({s.x, scaleY, s.z});
  engine::Vector3 p = TailTransform->localPosition();
  TailTransform->set_localPosition({p.x, scaleY / 2, p.z});
  if (TailTopTransform != nullptr) {
    engine::Vector3 q = TailTopTransform->localPosition();
    TailTopTransform->set_localPosition({q.x, scaleY / 2, q.z});
  }
  SetEnabled(tailRenderer, true);
  SetEnabled(tailTopRenderer, isTailTopEnabled);
  return {s.x, scaleY};
}

engine::Vector2 NoteObject::ScaleChordTail(float tailHeight, bool isTailTopEnabled) {
  if (ChordNoteObjects.empty()) return ScaleSimpleTail(tailHeight, isTailTopEnabled);
  NoteObject *closest, *farthest;
  const float c = CalculateChordHeight(closest, farthest);
  // The stem starts at the base note, so it must span the chord before it can stick out by
  // tailHeight. A chord height of 3 and a tail height of 4 give 7, and a scale of about 10.53. For
  // a stem down both terms have to be negative.
  const float t = c + tailHeight;
  if (farthest->TailTransform != nullptr) {
    const float scaleY = t / TailTopInPercentage;
    engine::Transform& tail = *farthest->TailTransform;
    engine::Vector3 s = tail.localScale();
    tail.set_localScale({s.x, scaleY, s.z});
    engine::Vector3 p = tail.localPosition();
    tail.set_localPosition({p.x, scaleY / 2, p.z});
    if (farthest->TailTopTransform != nullptr) {
      engine::Vector3 q = farthest->TailTopTransform->localPosition();
      // Measured from the base note, whose child this is: the top sits 2 units beyond the note
      // closest to the tip, at 5 for a chord height of 3 and at -5 for -3.
      farthest->TailTopTransform->set_localPosition({q.x, scaleY >= 0 ? c + 2 : c - 2, q.z});
    }
  }
  // A chord shows one stem, so the members other than the base hide theirs.
  for (auto& member : ChordNoteObjects) {
    const bool isFarthest = member.get() == farthest;
    SetEnabled(member->tailRenderer, isFarthest);
    SetEnabled(member->tailTopRenderer, isFarthest && isTailTopEnabled);
  }
  NoteObject& first = *ChordNoteObjects.front();
  const float width = first.TailTransform != nullptr ? first.TailTransform->localScale().x : TailDefaultHeight;
  // The second value is the stem's length without its sign, unlike ScaleSimpleTail, which returns
  // the signed scale.
  return {width, std::fabs(t)};
}

void NoteObject::SetUpSimpleNoteCollider(float tailHeight) {
  if (ColliderObj == nullptr) return;
  // Chord members, whole notes and anything longer get the plain square around the head in the
  // other branch.
  if (!IsNoteInChord() && Note && Note->Length.Type < LengthType::Whole) {
    const float s = IsInverted ? -1.0f : 1.0f;
    const float width = TailTransform != nullptr ? TailTransform->localScale().x : DefaultColliderSize;
    // The sign cancels that of a downward tailHeight. For a stem down of -4 the height is 4 + 4 =
    // 8 and the offset -2, so the box runs from 2 above the head's centre to 6 below it.
    const engine::Vector2 size{width, s * tailHeight + DefaultColliderSize};
    ColliderObj->set_size(size);
    ColliderObj->set_offset({0, s * (size.y - DefaultColliderSize) / 2});
  } else {
    ColliderObj->set_size({DefaultColliderSize, DefaultColliderSize});
    ColliderObj->set_offset({0, 0});
  }
}

void NoteObject::SetUpChordCollider(engine::Vector2 tailScale) {
  if (ColliderObj == nullptr || ChordNoteObjects.empty()) return;
  const engine::Vector3 scale = ChordNoteObjects.front()->transform().localScale();
  // The collider sits on the chord object, so the members' scale has to be multiplied in. A stem
  // of 7 at scale 10 gives 70 + 13.4 + 30 = 113.4. tailScale.y must be positive, as the direction
  // is applied below.
  const float k = tailScale.y * scale.y + 1.34f * scale.y + 30;
  ColliderObj->set_size({tailScale.x * scale.x, k});
  const float farthestY = GetNoteFarthestFromTailTip()->transform().localPosition().y;
  // Leaves 30 units beyond the base note on the side away from the stem: with the height of 113.4
  // and the stem up, the box runs from farthestY - 30 to farthestY + 83.4.
  ColliderObj->set_offset({0, farthestY + (IsInverted ? -(k / 2 - 30) : (k / 2 - 30))});
}

void NoteObject::SetUpRestCollider() {
  if (ColliderObj == nullptr) return;
  const int flags = static_cast<int>(RestQuaverTopRenderers.size());
  if (flags > 0 && RestQuaverTopRenderers.front()) {
    engine::SpriteRenderer& top = *RestQuaverTopRenderers.front();
    const float h = (top.sprite() ? top.sprite()->size().y : 0.0f) * 0.9f;
    const float sy = top.transform().localScale().y;
    // Each flag after the first adds 0.9 of a scaled flag height. Three flags 2 high at scale 4
    // add 4 * 1.8 * 2 = 14.4; shifting the box up by half of that keeps its lower edge at -2.
    const float extra = sy * h * static_cast<float>(flags - 1);
    ColliderObj->set_size({DefaultColliderSize, extra + DefaultColliderSize});
    ColliderObj->set_offset({0, extra / 2});
  } else if (bodyRenderer != nullptr && bodyRenderer->sprite()) {
    const engine::Vector2 size = bodyRenderer->sprite()->size();
    const engine::Vector3 scale = BodyTransform->localScale();
    ColliderObj->set_size({2 * size.x * scale.x, 2 * size.y * scale.y});
    ColliderObj->set_offset({0, 0});
  }
}

void NoteObject::SortChord() {
  if (ChordNoteObjects.empty() || !Note) return;
  // Must be read before the sort, because the base is found by position in the list.
  NoteObject* baseBefore = GetNoteFarthestFromTailTip();
  const size_t n = ChordNoteObjects.size();
  if (sortCache.size() < n) sortCache.resize(n + 4);
  for (size_t p = 0; p < n; ++p) {
    const NoteObject& member = *ChordNoteObjects[p];
    // A member whose note is not in the model's chord keeps rank n and sorts to the end.
    int rank = static_cast<int>(n);
    for (size_t i = 0; i < Note->ChordNotes.size(); ++i) {
      if (Note->ChordNotes[i] == member.Note) rank = static_cast<int>(i);
    }
    // The ranks are stored by current position but read through IndexInChord, so the two must
    // agree on entry. The index travels with the member, so a rank can still be found while the
    // sort moves entries. Members A, B, C with model order B, A, C get ranks 1, 0, 2.
    sortCache[p] = rank;
  }
  auto rankOf = [&](const engine::Ref<NoteObject>& o) {
    const int i = o->NoteIndex.IndexInChord;
    return i >= 0 && static_cast<size_t>(i) < n ? sortCache[static_cast<size_t>(i)] : static_cast<int>(n);
  };
  Functional::ListExtensions::StableInsertionSort(ChordNoteObjects,
                                      [&](const engine::Ref<NoteObject>& a, const engine::Ref<NoteObject>& b) {
                                        return rankOf(a) - rankOf(b);
                                      });
  AfterChordSort(baseBefore);
}

// Puts back the order given by the stored indexes, for instance after SortChord, which reorders
// the list without touching NoteIndex.
void NoteObject::SortChordAccordingToNoteIndexes() {
  if (ChordNoteObjects.empty()) return;
  NoteObject* baseBefore = GetNoteFarthestFromTailTip();
  Functional::ListExtensions::StableInsertionSort(ChordNoteObjects,
                                      [](const engine::Ref<NoteObject>& a, const engine::Ref<NoteObject>& b) {
                                        return a->NoteIndex.IndexInChord - b->NoteIndex.IndexInChord;
                                      });
  AfterChordSort(baseBefore);
}

// Beams hang on the base note. If the sort put another member there, the old and new base exchange
// beams; otherwise nothing has to move.
void NoteObject::AfterChordSort(NoteObject* baseBefore) {
  NoteObject* baseNow = GetNoteFarthestFromTailTip();
  if (baseNow == baseBefore) return;
  int from = -1, to = -1;
  for (size_t i = 0; i < ChordNoteObjects.size(); ++i) {
    if (ChordNoteObjects[i].get() == baseBefore) from = static_cast<int>(i);
    if (ChordNoteObjects[i].get() == baseNow) to = static_cast<int>(i);
  }
  if (from >= 0 && to >= 0) SwitchBeamsBetweenChordNotes(from, to);
}

void NoteObject::SwitchBeamsBetweenChordNotes(int firstIndex, int lastIndex) {
  NoteObject& a = *ChordNoteObjects.at(static_cast<size_t>(firstIndex));
  NoteObject& b = *ChordNoteObjects.at(static_cast<size_t>(lastIndex));
  std::swap(a.Beams, b.Beams);
  for (NoteObject* owner : {&a, &b}) {
    // The swap exchanges only the lists, so the beams of both notes are also put under their new
    // owner's transform.
    for (auto& beam : owner->Beams) {
      if (beam) beam->transform().SetParent(&owner->transform(), false);
    }
  }
}

bool NoteObject::OnIgnoreRaycastLayer() const { return gameObject().layer() == engine::LayerMask::NameToLayer("Ignore Raycast"); }

void NoteObject::SetNoteFace(bool isFaceActive, bool isAnimationActive, bool isRhythmicNote, bool forceNoteFace) {
  if (!Note || Note->IsRest) return;
  if (!ChordNoteObjects.empty()) {
    for (auto& member : ChordNoteObjects) member->SetNoteFace(isFaceActive, isAnimationActive, isRhythmicNote, forceNoteFace);
    return;
  }
  SetNoteFaceOfOne(isFaceActive, isAnimationActive, isRhythmicNote, forceNoteFace);
}

void NoteObject::SetNoteFaceOfOne(bool isFaceActive, bool isAnimationActive, bool isRhythmicNote, bool forceNoteFace) {
  // Half and whole notes never get faces.
  const bool face = isFaceActive && Note->Length.Type < LengthType::Half;
  const bool ignoreRaycast = OnIgnoreRaycastLayer();
  if (AnimatedBody) {
    if (face && isAnimationActive) {
      // An attached body is switched back on here, because on the Ignore Raycast layer it is
      // hidden and kept instead of going back to the pool.
      if (!AnimatedBody->gameObject().activeSelf()) AnimatedBody->gameObject().SetActive(true);
    } else if (ignoreRaycast) {
      AnimatedBody->gameObject().SetActive(false);
    } else {
      DetachAnimatedBody();
    }
  } else if (face && isAnimationActive && BodyTransform != nullptr) {
    // A note out of view takes no body from the pool unless forced. ActOnBecameVisible asks again
    // when the head comes into view.
    if ((bodyRenderer != nullptr && bodyRenderer->isVisible()) || forceNoteFace) {
      NoteObjectAnimatedBody* body = ScorePools::Take(ScorePools::AnimatedNotesBodies);
      body->transform().SetParent(BodyTransform, false);
      body->transform().set_localPosition({0, 0, 0});
      body->gameObject().set_layer(gameObject().layer());
      if (!body->gameObject().activeSelf()) body->gameObject().SetActive(true);
      if (ignoreRaycast) FiguresInstantiator::IncreaseSpriteRenderersDepth(body->gameObject());
      AnimatedBody = body;
      // The body was not attached when the direction and skin were last applied, so it gets both
      // now.
      body->SetInvertedNoteFace(IsInverted);
      body->Skin(*Note, isRhythmicNote);
    }
  }
  // The still eyes and the animated face exclude each other. While animation is on, the eyes stay
  // off even if no body was taken.
  SetEnabled(eyesRenderer, face && !isAnimationActive);
  // The layer check keeps the depth from being raised again on later calls, since the eyes have
  // this object's layer after the first one.
  if (ignoreRaycast && EyesTransform != nullptr && EyesTransform->gameObject().layer() != gameObject().layer()) {
    EyesTransform->gameObject().set_layer(gameObject().layer());
    FiguresInstantiator::IncreaseSpriteRenderersDepth(EyesTransform->gameObject());
  }
}

void NoteObject::DetachAnimatedBody() {
  if (!AnimatedBody) return;
  ScorePools::Give(ScorePools::AnimatedNotesBodies, AnimatedBody);
  AnimatedBody.reset();
  // Makes sure that the note shows its own head once the animated one is gone.
  SetEnabled(bodyRenderer, true);
}

void NoteObject::Skin(const SheetSkinner& skinner, SheetSkinType skinType, bool isRhythmicNote) {
  // Stored before the checks, so the chord object keeps the type as well as its members.
  SkinType = skinType;
  if (!Note) return;
  if (!ChordNoteObjects.empty()) {
    for (auto& member : ChordNoteObjects) member->Skin(skinner, skinType, isRhythmicNote);
    return;
  }
  if (Note->IsRest) {
    std::vector<engine::SpriteRenderer*> tops;
    tops.reserve(RestQuaverTopRenderers.size());
    for (auto& top : RestQuaverTopRenderers) tops.push_back(top.get());
    skinner.LoadRest(bodyRenderer, &tops, Note->Length.Type);
    return;
  }
  skinner.LoadNote(*Note, bodyRenderer, eyesRenderer, tailRenderer, tailTopRenderer, isRhythmicNote);
  if (AnimatedBody) AnimatedBody->Skin(*Note, isRhythmicNote);
}

void NoteObject::TiltNote(engine::Quaternion rotation) {
  if (!Note || Note->IsRest) return;
  if (!ChordNoteObjects.empty()) {
    for (auto& member : ChordNoteObjects) member->TiltNote(rotation);
    return;
  }
  if (BodyTransform != nullptr && !(BodyTransform->rotation() == rotation)) BodyTransform->set_rotation(rotation);
}

void NoteObject::ActOnBecameVisible() {
  const ScoreSettings& settings = *ScoreSettings::Active;
  // Needs an active ScoreSettings. Animation takes both settings, and as the face is not forced, a
  // body is attached only if the head's renderer already reports itself visible.
  SetNoteFace(settings.UseNoteFaces(), settings.UseNoteAnimations() && settings.UseNoteAnimationsZoom(),
              !settings.UseNoteColors(), false);
  if (ColliderObj != nullptr) ColliderObj->set_enabled(true);
}

// Stops hits only; the face and an attached body stay as they are.
void NoteObject::ActOnBecameInvisible() {
  if (ColliderObj != nullptr) ColliderObj->set_enabled(false);
}

void NoteObject::DestroyAlter() {
  if (!Alter) return;
  switch (Alter->Type) {
    case DecoratorType::Sharp: ScorePools::Give(ScorePools::Sharps, Alter); break;
    case DecoratorType::Flat: ScorePools::Give(ScorePools::Flats, Alter); break;
    case DecoratorType::Natural: ScorePools::Give(ScorePools::Naturals, Alter); break;
    // Thrown before the reset, so an alter of another type stays attached.
    default: throw std::logic_error("Unknown alter value " + EnumName(Alter->Type));
  }
  Alter.reset();
}

void NoteObject::DestroyTiesAndSlurs() {
  // Last piece first: taken again in order, each piece comes back to its place.
  for (auto tie = Ties.rbegin(); tie != Ties.rend(); ++tie) ScorePools::Give(ScorePools::Ties, *tie);
  for (auto slur = Slurs.rbegin(); slur != Slurs.rend(); ++slur) ScorePools::Give(ScorePools::Slurs, *slur);
  Ties.clear();
  Slurs.clear();
}

void NoteObject::DestroyNote() {
  // Read before the note is released, since the answer comes from it.
  const bool wasRest = Note && Note->IsRest;
  Note.reset();
  if (Tuplet) ScorePools::Give(ScorePools::Tuplets, Tuplet);
  Tuplet.reset();
  if (!ChordNoteObjects.empty()) {
    for (auto& slur : Slurs) ScorePools::Give(ScorePools::Slurs, slur);
    Slurs.clear();
    for (auto& member : ChordNoteObjects) {
      if (!member) continue;
      // Members go back to the pool active, even if they were hidden while in use.
      if (!member->gameObject().activeSelf()) member->gameObject().SetActive(true);
      member->DestroyNote();
    }
    ChordNoteObjects.clear();
    IsInverted = false;
    ScorePools::Give(ScorePools::ChordNotes, this);
    return;
  }
  if (!RestQuaverTopRenderers.empty()) {
    // A holder other than this object was put between it and the body to carry the flags. It is
    // looked up before the body is moved back, as the link is lost then.
    engine::Transform* holder = BodyTransform != nullptr ? BodyTransform->parent() : nullptr;
    for (auto& top : RestQuaverTopRenderers) {
      if (!top) continue;
      top->set_sortingOrder(0);
      ScorePools::Give(ScorePools::RestQuaverTops, &top->transform());
    }
    RestQuaverTopRenderers.clear();
    if (BodyTransform != nullptr && holder != &transform()) {
      BodyTransform->SetParent(&transform(), false);
      engine::Vector3 p = BodyTransform->localPosition();
      BodyTransform->set_localPosition({p.x, 0, p.z});
      // Given back only after the body has left it; otherwise the body would go into the pool
      // along with the holder.
      if (holder != nullptr) ScorePools::Give(ScorePools::RestQuaverTopsParents, holder);
    }
  }
  if (Dot) ScorePools::Give(ScorePools::Dots, Dot);
  Dot.reset();
  for (auto& line : LinesBehind) ScorePools::Give(ScorePools::LinesBehind, line);
  LinesBehind.clear();
  for (auto& beam : Beams) ScorePools::Give(ScorePools::Beams, beam);
  Beams.clear();
  DestroyAlter();
  DestroyTiesAndSlurs();
  if (TailTransform != nullptr) {
    if (IsInverted) {
      // Done while an animated body is still attached, so that the body also returns to its pool
      // facing the normal way, and before the stem's defaults are restored below.
      setInvertedNote(false);
      IsInverted = false;
    }
    if (AnimatedBody) {
      DetachAnimatedBody();
      SetEnabled(eyesRenderer, false);
    }
    // Comparing the scale is enough: a stem scaled to 4 sits at y 4 / 2 = 2, the default, and x
    // was restored with the direction.
    if (!(TailTransform->localScale() == defaultTailScale)) {
      TailTransform->set_localScale(defaultTailScale);
      TailTransform->set_localPosition(defaultTailPosition);
    }
    SetEnabled(tailRenderer, true);
    SetEnabled(tailTopRenderer, true);
    if (TailTopTransform != nullptr) TailTopTransform->set_localPosition(defaultTailPosition);
    ScorePools::Give(ScorePools::Notes, this);
  } else if (wasRest || TailTransform == nullptr) {
    ScorePools::Give(ScorePools::Rests, this);
  }
}

void NoteObject::SetUpSoftHighlight(SoftHighlightObject& highlight, const SheetConfig&) {
  // A single member of a chord keeps the sprite that the highlight already has.
  if (IsChord() || IsRest() || !IsNoteInChord()) highlight.SpriteRenderer->set_sprite(highlight.StraightOutline);
  const engine::Vector3 s = transform().localScale();
  engine::Transform& outline = highlight.transform();
  // Cancels the note's scale, so the outline's size can be given in the parent's units without
  // stretching the sprite. At scale 10, a 4 by 8 collider gives an outline scale of 0.1 and a size
  // of 40 by 80, which again covers 4 by 8 in note units.
  outline.set_localScale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
  const engine::Vector2 size = ColliderObj != nullptr ? ColliderObj->size() : engine::Vector2{DefaultColliderSize, DefaultColliderSize};
  highlight.SpriteRenderer->set_size({size.x * s.x, size.y * s.y});
  const engine::Vector2 o = ColliderObj != nullptr ? ColliderObj->offset() : engine::Vector2{};
  // The offset needs no scaling, as the outline's local position is already in note units; z is
  // kept.
  outline.set_localPosition({o.x, o.y, outline.localPosition().z});
}

}  // namespace melodeck
