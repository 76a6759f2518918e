/*
 * Keeps a shared list of the enabled controls, works out which state each control shows and finds
 * the neighbour that a move event should select. Pointer and selection handlers only change a flag
 * and then have the state evaluated again, which passes it to the virtual DoStateTransition.
 * LateUpdate repeats the check for changes that arrive without an event. Enabling adds a control
 * to the list and disabling removes it, so the neighbour search sees only enabled ones.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Shared by all selectables and built on first use, so it does not depend on the order of static
// initialisation. Entries can outlive their object, so readers must check each Ref.
std::vector<Ref<Selectable>>& All() {
  static std::vector<Ref<Selectable>> list;
  return list;
}

Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
  if (rect == nullptr) return Vector3::zero();
  // Dividing by the larger component stretches the direction to the edge of a square. (0.6, 0.8)
  // becomes (0.75, 1), which on a 100 by 40 rectangle lies (37.5, 20) from the centre. A zero
  // direction is left alone and yields the centre.
  if (!(dir == Vector2::zero())) dir = dir / std::max(std::fabs(dir.x), std::fabs(dir.y));
  Vector2 p = rect->rectCenter() + Vector2::Scale(rect->rectSize(), dir * 0.5f);
  return {p.x, p.y, 0};
}
}  // namespace

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

// Hover, press, selection and shown state are left at their defaults, so a clone does not inherit
// the interaction its source is in. A new setting has to be added to this list by hand.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      navigation(other.navigation),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

// The copy constructor takes these references over from the source unchanged, so each one has to
// go through the clone map here. A new Ref field needs its own line.
void Selectable::OnCloned(const CloneMap& map) {
  Remap(targetGraphic, map);
  Remap(navigation.selectOnUp, map);
  Remap(navigation.selectOnDown, map);
  Remap(navigation.selectOnLeft, map);
  Remap(navigation.selectOnRight, map);
}

// Returns a snapshot, so a caller can go on iterating while controls are enabled or disabled. The
// pointers are not owned.
std::vector<Selectable*> Selectable::allSelectables() {
  std::vector<Selectable*> result;
  for (auto& r : All()) {
    if (Selectable* s = r.get()) result.push_back(s);
  }
  return result;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

void Selectable::set_interactable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // A control that is switched off gives up the selection, so that move and submit events stop
  // going to it.
  if (!value) {
    if (EventSystem* es = EventSystem::current(); es != nullptr && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted, and a disabled one shows Disabled whatever its flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  auto& list = All();
  std::erase_if(list, [](const Ref<Selectable>& s) { return !s.alive(); });
  list.emplace_back(this);
  // OnDisable cleared the flag, but the event system may hold this object as selected, so the two
  // are brought together again before the state is evaluated.
  if (EventSystem* es = EventSystem::current(); es != nullptr && es->currentSelectedGameObject() == &gameObject()) hasSelection_ = true;
  shownValid_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDisable() {
  std::erase_if(All(), [this](const Ref<Selectable>& s) { return !s.alive() || s.get() == this; });
  isPointerInside_ = isPointerDown_ = hasSelection_ = false;
  // Called directly because EvaluateAndTransitionToSelectionState does nothing for a control that
  // is not active and enabled. Clearing shownValid_ afterwards makes the next enabling show its
  // state at once.
  DoStateTransition(SelectionState::Normal, true);
  shownValid_ = false;
}

// Comparing with shown_ keeps a running fade from being restarted on every frame.
void Selectable::LateUpdate() {
  // Canvas groups can change interactivity without telling the control.
  if (!shownValid_ || shown_ != currentSelectionState()) EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!isActiveAndEnabled()) return;
  SelectionState state = currentSelectionState();
  // With no valid shown state there is nothing to fade from, so the first transition after
  // enabling is immediate.
  bool instant = !shownValid_;
  shown_ = state;
  shownValid_ = true;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition == Transition::ColorTint) {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    Color c = colors.normalColor;
    switch (state) {
      case SelectionState::Highlighted: c = colors.highlightedColor; break;
      case SelectionState::Pressed: c = colors.pressedColor; break;
      case SelectionState::Selected: c = colors.selectedColor; break;
      case SelectionState::Disabled: c = colors.disabledColor; break;
      case SelectionState::Normal: break;
    }
    Color scaled{c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a * colors.colorMultiplier};
    g->CrossFadeColor(scaled, instant ? 0.0f : colors.fadeDuration, true, true);
  } else if (transition == Transition::SpriteSwap) {
    Image* img = image();
    if (img == nullptr) return;
    std::shared_ptr<Sprite> s;
    switch (state) {
      case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
      case SelectionState::Pressed: s = spriteState.pressedSprite; break;
      case SelectionState::Selected: s = spriteState.selectedSprite; break;
      case SelectionState::Disabled: s = spriteState.disabledSprite; break;
      case SelectionState::Normal: break;
    }
    // Normal leaves the pointer null, as does a state without a sprite, and that removes the
    // previous override.
    img->overrideSprite = s;
  }
}

// Takes a direction in world space and returns the best candidate ahead of this control's edge, or
// null. The score is dot / distance², which favours near and well aligned controls: one 100 units
// straight ahead scores 100 / 10000 = 0.01, and one at (50, 50) scores 50 / 5000 = 0.01 as well.
// On a tie the one enabled earlier stays.
Selectable* Selectable::FindSelectable(Vector3 dir) const {
  dir = dir.normalized();
  // The edge point is computed in the rectangle's own space, so the direction is turned into that
  // space first.
  Vector3 localDir = transform().rotation().Inverse() * dir;
  Vector3 pos = transform().TransformPoint(PointOnRectEdge(dynamic_cast<const RectTransform*>(&transform()), {localDir.x, localDir.y}));
  float maxScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* sel : allSelectables()) {
    if (sel == this || !sel->IsInteractable() || sel->navigation.mode == Navigation::Mode::None) continue;
    auto* rect = dynamic_cast<const RectTransform*>(&sel->transform());
    Vector2 center = rect ? rect->rectCenter() : Vector2::zero();
    Vector3 v = sel->transform().TransformPoint({center.x, center.y, 0}) - pos;
    float dot = Vector3::Dot(dir, v);
    // Drops whatever lies behind or exactly sideways. A candidate centred on the start point has a
    // dot of 0 too, so the division below never sees a zero length.
    if (dot <= 0) continue;
    float score = dot / v.sqrMagnitude();
    if (score > maxScore) {
      maxScore = score;
      best = sel;
    }
  }
  return best;
}

// Explicit mode returns the assigned neighbour, even null, without searching. Otherwise bit 1 of
// the mode permits the horizontal search. The direction turns with the control, so "left" is its
// own left and not the screen's.
Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
  if ((static_cast<int>(navigation.mode) & 1) != 0) return FindSelectable(transform().rotation() * Vector3(-1, 0, 0));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
  if ((static_cast<int>(navigation.mode) & 1) != 0) return FindSelectable(transform().rotation() * Vector3(1, 0, 0));
  return nullptr;
}
// Vertical moves test bit 2 instead, so a mode can permit one axis without the other.
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
  if ((static_cast<int>(navigation.mode) & 2) != 0) return FindSelectable(transform().rotation() * Vector3(0, 1, 0));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
  if ((static_cast<int>(navigation.mode) & 2) != 0) return FindSelectable(transform().rotation() * Vector3(0, -1, 0));
  return nullptr;
}

// With no target, or an explicit neighbour that is inactive, the selection stays where it is.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
  if (target != nullptr && target->isActiveAndEnabled()) eventData.set_selectedObject(&target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
  switch (eventData.moveDir) {
    case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
    case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
    case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Keeps a select or deselect handler from starting another selection change inside the running
  // one.
  if (es == nullptr || es->alreadySelecting()) return;
  es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject(), &eventData);
  }
  // Set even when the control is not interactable; currentSelectionState hides the press behind
  // Disabled until interaction is allowed again.
  isPointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

// The flag follows the event and not the call to Select, so selections made directly through the
// event system show as well.
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
