/*
 * Answers what lies under the pointer, trying the UI first and then the sheet's colliders. Over
 * the UI, a library figure is the one thing reported, and the sheet below is not searched.
 * Otherwise the overlapping hits are sorted with CompareHits and walked in order: LookUpElement
 * finds the clickable element of a hit, FillObjects adds the note, measure or part that goes with
 * it, and IsIgnored decides whether the walk moves on. The last transform and the components found
 * for it stay in members between queries, so that a resting pointer need not repeat the hierarchy
 * search.
 */
#include "editor/PointerHitCalculator.h"

#include <stdexcept>

#include "editor/SheetZoomAndDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "framework/input/PointerInput.h"
#include "functional/CustomGraphicRaycaster.h"
#include "sheet/ClickableSheetElement.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/PartObject.h"
#include "sheet/PlayingMarker.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

using engine::Vector2;
using engine::Vector3;
using Type = SheetActionsUtils::PointerHitType;

namespace {

// Made once: a tag compared per hit must not build a string per comparison.
const std::string& MeasureHighlightTag() {
  static const std::string tag = PointerHitCalculator::kMeasureHighlightTag;
  return tag;
}

const std::string& MenuFiguresTag() {
  static const std::string tag = PointerHitCalculator::kMenuFiguresTag;
  return tag;
}

bool IsMeasureHighlight(const engine::RaycastHit2D& hit) { return hit.collider->gameObject().CompareTag(MeasureHighlightTag()); }

// Looks up through the parents, so a collider on a child of the note counts too. A hit with no
// note above it is not a chord hit and therefore sorts ahead of chord notes.
bool IsChordHit(const engine::RaycastHit2D& hit) {
  const NoteObject* note = hit.collider->GetComponentInParent<NoteObject>();
  return note != nullptr && note->IsChord();
}

// Left squared, since the order of two distances is the same without the root.
float SquaredDistanceToCentre(const engine::RaycastHit2D& hit, Vector2 pointer) {
  const Vector3 c = hit.collider->bounds().center;
  const float dx = c.x - pointer.x, dy = c.y - pointer.y;
  return dx * dx + dy * dy;
}

// The alive test has to come first, because the reference may not be followed once its object is
// destroyed. A deactivated object counts as gone.
bool ActiveAlive(const engine::Ref<NoteObject>& n) { return n.alive() && n->gameObject().activeInHierarchy(); }
bool ActiveAlive(const engine::Ref<MeasureObject>& m) { return m.alive() && m->gameObject().activeInHierarchy(); }
bool ActiveAlive(const engine::Ref<PartObject>& p) { return p.alive() && p->gameObject().activeInHierarchy(); }

}  // namespace

// Three tie-breaks in turn: measure highlights go last, then chord notes go behind other hits,
// then the nearer collider centre wins. With the pointer at (0, 0), a centre at (1, 0) gives 1 and
// one at (3, 4) gives 25, so the first is put ahead, but a highlight at distance 1 still loses to
// a plain note at 25.
int PointerHitCalculator::CompareHits(const engine::RaycastHit2D& a, const engine::RaycastHit2D& b, Vector2 pointer) {
  const bool aHighlight = IsMeasureHighlight(a), bHighlight = IsMeasureHighlight(b);
  if (aHighlight != bHighlight) return aHighlight ? 1 : -1;
  if (!aHighlight) {
    const bool aChord = IsChordHit(a), bChord = IsChordHit(b);
    if (aChord != bChord) return aChord ? 1 : -1;
  }
  const float da = SquaredDistanceToCentre(a, pointer), db = SquaredDistanceToCentre(b, pointer);
  if (da < db) return -1;
  if (da > db) return 1;
  return 0;
}

// Works on two ranges of enumerator values, so it depends on the declaration order of
// PointerHitType. A type added or moved there changes the answer here without a compile error.
bool PointerHitCalculator::CanBeDeleted(Type type) {
  const auto value = static_cast<int32_t>(type);
  if (value >= static_cast<int32_t>(Type::SheetNothing) && value <= static_cast<int32_t>(Type::MenuFigure)) return true;
  if (value >= static_cast<int32_t>(Type::ScoreInformation) && value <= static_cast<int32_t>(Type::PartObject)) return false;
  throw std::invalid_argument("Called CanBeDeleted with " + EnumName(type));
}

Vector3 PointerHitCalculator::CalculatePointerPositionInWorld() const {
  const Vector2 p = PointerInput::GetPointerPosition(0);
  return sheetCamera->ScreenToWorldPoint({p.x, p.y, 0});
}

Vector3 PointerHitCalculator::CalculatePointerPositionInUIWorld() const {
  const Vector2 p = PointerInput::GetPointerPosition(0);
  return uiCamera->ScreenToWorldPoint({p.x, p.y, 0});
}

// Screen pixels are the common ground of the two cameras: one projects into them and the other
// projects back out.
Vector3 PointerHitCalculator::UIToWorldPosition(Vector3 uiWorldPosition) const {
  return sheetCamera->ScreenToWorldPoint(uiCamera->WorldToScreenPoint(uiWorldPosition));
}

Vector3 PointerHitCalculator::WorldToScreenPosition(Vector3 worldPosition) const { return sheetCamera->WorldToScreenPoint(worldPosition); }

// Casts no ray itself but reads the result the raycaster last stored, so it is as fresh as that
// raycast.
std::optional<engine::RaycastResult> PointerHitCalculator::CalculateHoveredUIObject() const {
  if (!graphicRaycaster.alive() || !graphicRaycaster->LastRaycastResult) return std::nullopt;
  const engine::RaycastResult& hit = *graphicRaycaster->LastRaycastResult;
  static const int uiLayer = engine::LayerMask::NameToLayer("UI");
  if (!hit.gameObject.alive() || hit.gameObject->layer() != uiLayer) return std::nullopt;
  return hit;
}

// The cached element serves again for the same transform as long as no active note, measure or
// part is held from the last query. A null candidate is never reused.
bool PointerHitCalculator::CanReuseElement(const engine::Transform* candidate) const {
  return clickableSheetElement_.alive() && candidate != nullptr && prevHitTransform_.get() == candidate && !ActiveAlive(noteObj_) &&
         !ActiveAlive(measureObj_) && !ActiveAlive(partObj_);
}

// The three references are cleared before the new lookup because FillObjects keeps a note or
// measure that is still alive. Without this, a beam could be reported with the note of the element
// hit before it. A null candidate clears the element as well.
void PointerHitCalculator::LookUpElement(engine::Transform* candidate) {
  if (CanReuseElement(candidate)) return;
  noteObj_.reset();
  measureObj_.reset();
  partObj_.reset();
  prevHitTransform_ = candidate;
  clickableSheetElement_ = candidate != nullptr ? candidate->gameObject().GetComponentInParent<ClickableSheetElement>() : nullptr;
}

// Needs a current element, as several cases dereference it unchecked; the caller tests for that. A
// note's measure is fetched from the score by the indices the note carries, not by walking up the
// hierarchy.
void PointerHitCalculator::FillObjects(Type type) {
  ClickableSheetElement* element = clickableSheetElement_.get();
  auto measureOfNote = [this](const NoteObject& note) -> MeasureObject* {
    const GlobalNoteIndex& i = note.NoteIndex;
    return &scoreObject->GetMeasure(i.StaffIndexInScore, i.MeasureIndex);
  };
  switch (type) {
    case Type::SheetMeasure: measureObj_ = dynamic_cast<MeasureObject*>(element); break;
    case Type::SheetNote:
      noteObj_ = dynamic_cast<NoteObject*>(element);
      measureObj_ = noteObj_ ? measureOfNote(*noteObj_) : nullptr;
      break;
    case Type::SheetBeam:
    case Type::SheetDecorator:
    case Type::Tuplet:
      if (!noteObj_.alive()) {
        noteObj_ = element->GetComponentInParent<NoteObject>();
        measureObj_ = noteObj_ ? measureOfNote(*noteObj_) : nullptr;
      }
      break;
    case Type::SheetRepeatSign:
    case Type::SheetRepeatEnding:
    case Type::SheetClef:
    case Type::KeySignature:
    case Type::TimeSignature:
    case Type::Bpm:
      if (!measureObj_.alive()) measureObj_ = element->GetComponentInParent<MeasureObject>();
      break;
    case Type::PlayStartEndMarker:
      if (auto* marker = dynamic_cast<PlayingMarker*>(element)) {
        measureObj_ = &scoreObject->GetMeasure(marker->NoteIndex.StaffIndexInScore, marker->NoteIndex.MeasureIndex);
      }
      break;
    case Type::PartObject: partObj_ = dynamic_cast<PartObject*>(element); break;
    case Type::SheetNothing:
    case Type::MenuFigure:
    case Type::ScoreInformation: break;
  }
}

// In Delete the type alone decides, and the ending number further down is not looked at.
bool PointerHitCalculator::IsIgnored(State state, Type type) const {
  if (state == State::Delete) return !CanBeDeleted(type);
  if (type != Type::SheetRepeatEnding) return false;
  // Only the bracket of a first ending can be pressed; the endings are kept on the first staff.
  const Score* score = scoreObject.alive() ? scoreObject->Score.get() : nullptr;
  if (score == nullptr || score->AllStaves.empty() || !measureObj_.alive()) return true;
  const auto& measures = score->AllStaves.front()->Measures;
  const int index = measureObj_->MeasureIndex;
  // The index may come from a measure on another staff, so it is checked against the first staff's
  // list: with 4 measures there, index 4 is ignored.
  if (index < 0 || index >= static_cast<int>(measures.size())) return true;
  return measures[static_cast<size_t>(index)]->RepeatEndingNumber != 1;
}

PointerHitCalculator::PointerHitData PointerHitCalculator::CalculatePointerHit(State currentState, std::optional<Vector3> position) {
  PointerHitData hitData;
  CalculatePointerHit(currentState, position, hitData);
  return hitData;
}

PointerHitCalculator::PointerHitData& PointerHitCalculator::CalculatePointerHit(State currentState, std::optional<Vector3> position,
                                                                                PointerHitData& hitData) {
  hitData.Clear();
  // Valid means that the query was made, not that something was hit. The early returns below also
  // hand back a valid result.
  hitData.IsValid = true;
  hitData.WorldPosition = position ? *position : CalculatePointerPositionInWorld();
  hitData.IsOverUI = PointerInput::IsPointerOverUI(0);

  if (hitData.IsOverUI) {
    const std::optional<engine::RaycastResult> hovered = CalculateHoveredUIObject();
    if (!hovered || !hovered->gameObject->CompareTag(MenuFiguresTag())) return hitData;
    engine::Transform* t = &hovered->gameObject->transform();
    // The parent search for the figure runs again only when the hovered transform changes or the
    // figure has died.
    if (!prevHitDraggableFigure_.alive() || prevHitTransform_.get() != t) {
      prevHitTransform_ = t;
      prevHitDraggableFigure_ = hovered->gameObject->GetComponentInParent<DraggableMenuFigure>();
    }
    hitData.PointerHitType = Type::MenuFigure;
    hitData.DraggableMenuFigure = prevHitDraggableFigure_;
    return hitData;
  }

  if (sheetZoomAndDrag.alive() && !sheetZoomAndDrag->IsSheetInteractable()) return hitData;

  const Vector2 point{hitData.WorldPosition.x, hitData.WorldPosition.y};
  const int n = engine::Physics2D::OverlapPointNonAlloc(point, std::span<engine::RaycastHit2D>(hits_));
  if (n == 0) return hitData;
  // A stable insertion sort of the hits.
  for (int i = 1; i < n; ++i) {
    // Only a strictly smaller hit moves forward, so equal hits keep the order in which the physics
    // query gave them.
    for (int j = i; j > 0 && CompareHits(hits_[static_cast<size_t>(j)], hits_[static_cast<size_t>(j - 1)], point) < 0; --j) {
      std::swap(hits_[static_cast<size_t>(j)], hits_[static_cast<size_t>(j - 1)]);
    }
  }
  // The loop ends by itself: at i == n the candidate is null, LookUpElement clears the element and
  // the break is taken. With two hits that are both ignored, the third pass reports SheetNothing
  // rather than the last ignored element. A hit without a clickable element above it ends the walk
  // in the same way, hiding the hits sorted behind it.
  for (int i = 0;; ++i) {
    engine::Transform* candidate = i < n ? hits_[static_cast<size_t>(i)].transform : nullptr;
    LookUpElement(candidate);
    ClickableSheetElement* element = clickableSheetElement_.get();
    hitData.ClickableSheetElement = element;
    hitData.PointerHitType = element != nullptr ? element->GetPointerHitType() : Type::SheetNothing;
    if (element != nullptr) FillObjects(hitData.PointerHitType);
    hitData.NoteObj = noteObj_;
    hitData.MeasureObj = measureObj_;
    hitData.PartObj = partObj_;
    if (element == nullptr || !IsIgnored(currentState, hitData.PointerHitType)) break;
  }
  return hitData;
}

}  // namespace melodeck
