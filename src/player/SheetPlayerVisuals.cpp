/*
 * Maps score indexes (staff, measure, note) to world positions on the drawn score, and puts a
 * cursor, two range markers and a scale pulse there. The lookups DrawnMeasure and DrawnNote give
 * null instead of throwing, so a note without a drawing leaves the picture as it was.
 * SetupPlayingMarkersAndStick has to run first: it builds the objects, sizes them to the score and
 * leaves them inactive until a move activates them. Cursor moves share lastPlayingStickPosition_,
 * which filters out repeated moves and their events.
 */
#include "player/SheetPlayerVisuals.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/Events.h"
#include "player/events/SheetPlayingPositionChangedEvent.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/NoteObjectAnimatedBody.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreObject.h"
#include "sheet/SheetSortingOrder.h"
#include "sheet/StaffObject.h"

namespace melodeck {

namespace {

// Note times are floats, so the same moment reached through different notes can differ slightly;
// times closer than this count as equal.
constexpr float kTimeTolerance = 1e-4f;
// The primary colour of the app's look: the range markers are handles the user drags.
const engine::Color kMarkerColor = *engine::Color::FromHex("#3A6FF7");
// The cursor runs behind the figures, over the staff lines; the markers lie on top of everything.
constexpr int kStickOrder = SheetSortingOrder::Bars + 1;
constexpr int kMarkerOrder = SheetSortingOrder::Texts + 1;

// Sliced drawing goes with set_size in the set-up, which stretches the sprite to the height of the
// staves.
engine::GameObject* BuildPlayingStick(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("Playing Stick", parent);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_drawMode(engine::SpriteDrawMode::Sliced);
  renderer->set_sortingOrder(kStickOrder);
  return go;
}

engine::GameObject* BuildPlayingMarker(engine::Transform* parent) {
  auto* go = engine::GameObject::Create("Playing Marker", parent);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_drawMode(engine::SpriteDrawMode::Sliced);
  renderer->set_color(kMarkerColor);
  renderer->set_sortingOrder(kMarkerOrder);
  go->AddComponent<engine::BoxCollider2D>();
  go->AddComponent<PlayingMarker>();
  return go;
}

// A template already registered under the path wins; the builder is then ignored.
engine::GameObject* Instantiate(const char* path, engine::GameObject* (*build)(engine::Transform*),
                                engine::Transform* parent) {
  if (!engine::Templates::Has(path)) engine::Templates::Register(path, build);
  return engine::Templates::Instantiate(path, parent);
}

// World y of the staff background of a measure line, or of the staff itself without one.
float LineY(const StaffObject& staff, int line) {
  const engine::Transform* lines = staff.StaffBackgroundsParent;
  if (lines != nullptr && line >= 0 && line < lines->childCount()) return lines->GetChild(line).position().y;
  return staff.transform().position().y;
}

void Activate(engine::GameObject& go) {
  if (!go.activeSelf()) go.SetActive(true);
}

}  // namespace

engine::Transform* SheetPlayerVisuals::PlayingStick() const {
  return playingStick_ ? &playingStick_->transform() : nullptr;
}

GlobalNoteIndex SheetPlayerVisuals::StartNoteIndex() const {
  return playingMarkerStart_ ? playingMarkerStart_->NoteIndex : GlobalNoteIndex{};
}

GlobalNoteIndex SheetPlayerVisuals::EndNoteIndex() const {
  return playingMarkerEnd_ ? playingMarkerEnd_->NoteIndex : GlobalNoteIndex{};
}

MeasureObject* SheetPlayerVisuals::DrawnMeasure(int staffIndexInScore, int measureIndex) const {
  // Negative indexes are refused here; an index past the end or a destroyed object shows up as an
  // exception below and becomes null too.
  if (!scoreObj || !scoreObj->IsDrawn() || staffIndexInScore < 0 || measureIndex < 0) return nullptr;
  try {
    return &scoreObj->GetMeasure(staffIndexInScore, measureIndex);
  } catch (const std::out_of_range&) {
    return nullptr;
  } catch (const engine::MissingReferenceException&) {
    return nullptr;
  }
}

NoteObject* SheetPlayerVisuals::DrawnNote(const GlobalNoteIndex& noteIndex) const {
  // DrawnMeasure goes first because it also checks scoreObj, which the lookup below dereferences.
  if (DrawnMeasure(noteIndex.StaffIndexInScore, noteIndex.MeasureIndex) == nullptr || noteIndex.NoteIndexInMeasure < 0) {
    return nullptr;
  }
  try {
    return &scoreObj->GetNote(noteIndex);
  } catch (const std::out_of_range&) {
    return nullptr;
  } catch (const engine::MissingReferenceException&) {
    return nullptr;
  }
}

// ---- set-up ----

void SheetPlayerVisuals::CreateCursorAndMarkers() {
  const SheetSkinner& skinner = scoreObj->DynamicValuesConfig.Skinner;
  engine::GameObject* stick = Instantiate(kPlayingStickTemplate, BuildPlayingStick, &transform());
  playingStick_ = stick->GetComponent<engine::SpriteRenderer>();
  skinner.LoadPlayingStick(playingStick_.get());
  // Both markers come from one template and differ only in name and skin here; IsStart is set by
  // the set-up.
  auto makeMarker = [&](bool isStart) {
    engine::GameObject* go = Instantiate(kPlayingMarkerTemplate, BuildPlayingMarker, &transform());
    go->set_name(isStart ? "Playing Marker Start" : "Playing Marker End");
    auto* marker = go->GetComponent<PlayingMarker>();
    if (isStart) {
      skinner.LoadPlayingStickStart(marker->spriteRenderer);
    } else {
      skinner.LoadPlayingStickEnd(marker->spriteRenderer);
    }
    return marker;
  };
  playingMarkerStart_ = makeMarker(true);
  playingMarkerEnd_ = makeMarker(false);
}

void SheetPlayerVisuals::SetupPlayingMarkersAndStick() {
  if (!scoreObj) return;
  ScoreObject& score = *scoreObj;
  // Later calls reuse the objects and only size them again, so a changed scale or staff height
  // takes effect by calling this once more.
  if (!playingStick_ || !playingMarkerStart_ || !playingMarkerEnd_) CreateCursorAndMarkers();
  const engine::Vector3 scale = score.transform().localScale();
  const float noteScale = score.SheetConfig.NoteScale;
  const auto& staves = score.StaffObjects();
  const float topY = staves.empty() ? 0.0f : LineY(*staves.front(), 0);
  const float bottomY = staves.empty() ? 0.0f : LineY(*staves.back(), 0);
  // Measured on the first line of the score. With the top staff at y 3, the bottom at -1, scale 1
  // and a StaffHeight of 2, this gives 4 + 1 = 5; a single staff leaves just the half staff
  // height.
  const float height = (topY - bottomY) + scale.y * score.SheetConfig.StaffHeight * 0.5f;
  // Sprite units to world units: the factor the keyboard cursor is drawn with too.
  const float unit = scale.x * noteScale * 4.0f;

  engine::SpriteRenderer& stick = *playingStick_;
  // The cursor gets its width through the transform scale, so its size stays in sprite units. The
  // markers below do the reverse: scale 1, with the unit multiplied into the size. A sprite 0.2
  // wide with a unit of 2 comes out 0.4 wide either way.
  stick.transform().set_localScale({unit, 1, 1});
  const float stickWidth = stick.sprite() ? stick.sprite()->size().x : 1.0f;
  stick.set_size({stickWidth, height});
  stick.gameObject().SetActive(false);

  for (PlayingMarker* marker : {playingMarkerStart_.get(), playingMarkerEnd_.get()}) {
    marker->IsStart = marker == playingMarkerStart_.get();
    marker->transform().set_localScale({1, 1, 1});
    if (marker->spriteRenderer != nullptr) {
      const auto& sprite = marker->spriteRenderer->sprite();
      marker->spriteRenderer->set_size({(sprite ? sprite->size().x : 1.0f) * unit, height});
    }
    if (marker->boxCollider != nullptr) {
      // NoteScale cancels out because unit contains it: the box is 32 * scale.x wide and 16 *
      // scale.x taller than the marker, so the grab area stays the same for large and small notes.
      // NoteScale must not be zero.
      marker->boxCollider->set_size({8.0f / noteScale * unit, height + 4.0f / noteScale * unit});
    }
    marker->gameObject().SetActive(false);
  }
}

// Deactivates without destroying or resetting, so the markers can still answer StartNoteIndex and
// EndNoteIndex.
void SheetPlayerVisuals::HideCursorAndMarkers() {
  if (playingStick_) playingStick_->gameObject().SetActive(false);
  if (playingMarkerStart_) playingMarkerStart_->gameObject().SetActive(false);
  if (playingMarkerEnd_) playingMarkerEnd_->gameObject().SetActive(false);
}

// ---- the pulse ----

void SheetPlayerVisuals::AnimatePlayedNoteObj(NoteObject& noteObj) {
  engine::Transform* target = noteObj.BodyTransform;
  if (target == nullptr) return;
  // Relies on LengthType numbering shorter lengths below longer ones; reordering the enum would
  // change which rests pulse through their parent.
  if (noteObj.IsRest() && static_cast<int>(noteObj.Note->Length.Type) <= static_cast<int>(LengthType::Eighth) &&
      target->parent() != nullptr) {
    target = target->parent();
  }
  // A pulse still running must end before the scale is read. Otherwise a fast repeat caught at 1.2
  // would take that as its base, peak at 1.56 and leave the note enlarged.
  engine::Tweens::Complete(target);
  const engine::Vector3 scale = target->localScale();
  // Two yoyo loops go up and back: a scale of 1 rises to 1.3 and returns to 1.
  engine::Tweens::LocalScale(*target, scale * kPulseScale, kPulseDuration)->SetLoops(2, engine::LoopType::Yoyo);
}

void SheetPlayerVisuals::AnimatePlayedNote(int staffIndexInScore, int measureIndex, int noteIndexInMeasure) {
  NoteObject* noteObj = DrawnNote({staffIndexInScore, measureIndex, noteIndexInMeasure, -1});
  if (noteObj == nullptr) return;
  // The note found by index stands for a group, and the members of the group pulse together.
  for (int i = 0; i < noteObj->GetNoteObjectCount(); ++i) {
    NoteObject* member = noteObj->GetNoteObject(i);
    if (member == nullptr) continue;
    AnimatePlayedNoteObj(*member);
    if (member->AnimatedBody) member->AnimatedBody->ChangeAnimatorState();
  }
}

// ---- the cursor ----

engine::Vector2 SheetPlayerVisuals::PlayingStickPositionOf(const MeasureObject& measureObject,
                                                           const NoteObject& noteObj) const {
  const auto& staves = scoreObj->StaffObjects();
  const int line = measureObject.IndexOfMeasureLine;
  // The middle between the outer staves on this line: 6 and 2 give 4. It does not depend on the
  // note's staff, so notes with equal x on one line share a cursor position.
  const float y = staves.empty() ? 0.0f : (LineY(*staves.back(), line) + LineY(*staves.front(), line)) / 2;
  return {noteObj.transform().position().x, y};
}

void SheetPlayerVisuals::MovePlayingStick(int staffIndexInScore, int measureIndex, int noteIndexInMeasure,
                                          bool isPlaying) {
  if (!playingStick_) return;
  MeasureObject* measureObject = DrawnMeasure(staffIndexInScore, measureIndex);
  NoteObject* noteObj = DrawnNote({staffIndexInScore, measureIndex, noteIndexInMeasure, -1});
  // Without both drawings the cursor keeps its place and no event is raised.
  if (measureObject == nullptr || noteObj == nullptr) return;
  MoveStickTo(PlayingStickPositionOf(*measureObject, *noteObj), *measureObject, isPlaying);
}

// Callers check playingStick_ beforehand; it is dereferenced here without a test.
void SheetPlayerVisuals::MoveStickTo(engine::Vector2 position, MeasureObject& measureObject, bool isPlaying) {
  engine::Transform& stick = playingStick_->transform();
  // Comes before the distance test, since a hidden cursor may be called back to the very place it
  // already holds.
  Activate(stick.gameObject());
  // The limit is a squared distance, so moves shorter than 0.00001 are dropped. Notes played
  // together at one x thus raise a single event.
  if ((position - lastPlayingStickPosition_).sqrMagnitude() < 1e-10f) return;
  stick.set_position({position.x, position.y, stick.position().z});
  // Stored before the event goes out, so a handler that moves the cursor again is compared with
  // the new position.
  lastPlayingStickPosition_ = position;
  if (isPlaying) Events::Raise(SheetPlayingPositionChangedEvent{&stick, &measureObject, false});
}

// Moves nothing itself: handlers get the cursor where an earlier move left it, and the event is
// raised even if that move was filtered out.
void SheetPlayerVisuals::KeyboardMeasureStep(int staffIndexInScore, int measureIndex) {
  MeasureObject* measureObject = DrawnMeasure(staffIndexInScore, measureIndex);
  if (!playingStick_ || measureObject == nullptr) return;
  Events::Raise(SheetPlayingPositionChangedEvent{&playingStick_->transform(), measureObject, true});
}

// ---- the range markers ----

void SheetPlayerVisuals::PositionPlayingMarkers(const PlayingIndexesMultipleStaves& playingIndexes) {
  if (!scoreObj || !scoreObj->Score) return;
  const Score& score = *scoreObj->Score;
  const int staffCount = static_cast<int>(score.AllStaves.size());
  const int a = playingIndexes.StartMeasureIndex;
  const int b = playingIndexes.EndMeasureIndex;
  // Gives null for a measure the staff does not have, so shorter staves are skipped in both
  // searches.
  auto measureOf = [&](int staff, int measureIndex) -> const Measure* {
    const auto& measures = score.AllStaves[static_cast<size_t>(staff)]->Measures;
    if (measureIndex < 0 || measureIndex >= static_cast<int>(measures.size())) return nullptr;
    return measures[static_cast<size_t>(measureIndex)].get();
  };
  // The defaults stand on staff 0; a hidden staff 0 has no drawing, so the first shown staff stands in.
  const int defaultStaff = score.IsStaffVisible(0) || staffCount == 0 ? 0 : std::max(0, score.GetFirstVisibleStaffIndex());

  // The first shown staff with a note at the start time wins. For start time 0.5, a staff 0 with
  // notes at 0 and 1 has no match, so a staff 1 with notes at 0 and 0.5 gives its note 1. Without
  // a match the marker stands on note 0 of the default staff.
  GlobalNoteIndex start(defaultStaff, a, 0, -1);
  for (int s = 0; s < staffCount; ++s) {
    const Measure* measure = score.IsStaffVisible(s) ? measureOf(s, a) : nullptr;
    if (measure == nullptr) continue;
    bool found = false;
    for (int n = 0; n < static_cast<int>(measure->Notes.size()); ++n) {
      if (std::abs(measure->CalculateTimeOfNoteAt(n) - playingIndexes.StartMeasureTime) < kTimeTolerance) {
        start = {s, a, n, -1};
        found = true;
        break;
      }
    }
    if (found) break;
  }

  // The end marker goes to the latest note that begins before the end time, over all shown staves.
  GlobalNoteIndex end(defaultStaff, b, 0, -1);
  float bestTime = 0.0f;
  for (int s = 0; s < staffCount; ++s) {
    const Measure* measure = score.IsStaffVisible(s) ? measureOf(s, b) : nullptr;
    if (measure == nullptr) continue;
    for (int n = 0; n < static_cast<int>(measure->Notes.size()); ++n) {
      const float time = measure->CalculateTimeOfNoteAt(n);
      // A note beginning at the end time is already outside the range. Leaving the loop here
      // relies on note times rising within a measure.
      if (time >= playingIndexes.EndMeasureTime - kTimeTolerance) break;
      // For end time 2, notes at 0, 1 and 2 in one staff give 1, then a note at 1.5 in the next
      // staff replaces it. The tolerance lets equal times through, so on a tie the later staff
      // takes the marker.
      if (time > bestTime - kTimeTolerance) {
        end = {s, b, n, -1};
        bestTime = time;
      }
    }
  }
  MovePlayingStickStartEnd(start, end);
}

void SheetPlayerVisuals::PlaceMarker(PlayingMarker& marker, const GlobalNoteIndex& noteIndex) const {
  if (DrawnNote(noteIndex) == nullptr) return;
  // Positioned before it is activated, so a hidden marker does not appear at its old place.
  marker.SetPosition(noteIndex, *scoreObj);
  Activate(marker.gameObject());
}

void SheetPlayerVisuals::MovePlayingStickStartEnd(const GlobalNoteIndex& start, const GlobalNoteIndex& end) {
  // Both markers must exist, but they are placed independently: an undrawn start note does not
  // hold back the end marker.
  if (!playingMarkerStart_ || !playingMarkerEnd_) return;
  PlaceMarker(*playingMarkerStart_, start);
  PlaceMarker(*playingMarkerEnd_, end);
}

}  // namespace melodeck
