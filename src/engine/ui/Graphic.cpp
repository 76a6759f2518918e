/*
 * Implements what drawable UI elements share: membership of a canvas, a tint that can fade, and
 * the hit test against filters above. Enabling registers the graphic with its nearest canvas, and
 * a change of parent repeats this. The canvas pass then supplies depth, culling and inherited
 * alpha through SetCanvasState and moves fades on through AdvanceTint, whose results drawColor
 * combines for the mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/input/EngineService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() { receivesUpdates_ = false; }
Graphic::~Graphic() = default;

// Canvas, depth, culling and any running fade are left at their defaults, so a copy must register
// and be placed for itself.
Graphic::Graphic(const Graphic& other)
    : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_), tint_(other.tint_) {}

void Graphic::OnCloned(const CloneMap& map) { (void)map; }

RectTransform& Graphic::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (rect == nullptr) throw std::logic_error("A UI graphic needs a RectTransform: create its object with CreateWith<RectTransform>");
  return *rect;
}

void Graphic::Register() {
  Canvas* found = GetComponentInParent<Canvas>();
  // Leave the old canvas's list before the reference is overwritten, or the graphic would stay
  // listed there.
  if (canvas_.get() != found) Unregister();
  canvas_ = found;
  GraphicRegistry::RegisterGraphicForCanvas(found, this);
}

void Graphic::Unregister() {
  if (Canvas* c = canvas_.get()) GraphicRegistry::UnregisterGraphicForCanvas(c, this);
  canvas_.reset();
}

void Graphic::OnEnable() { Register(); }
void Graphic::OnDisable() {
  Unregister();
  // The raycaster skips depth -1, so a re-enabled graphic takes no hits until a canvas pass places
  // it.
  depth_ = -1;
}
void Graphic::OnDestroy() { Unregister(); }

void Graphic::OnCanvasHierarchyChanged() {
  // A disabled graphic is skipped; OnEnable looks up its canvas later.
  if (isActiveAndEnabled()) Register();
}

void Graphic::SetCanvasState(int depth, bool culled, float inheritedAlpha) {
  depth_ = depth;
  culled_ = culled;
  inheritedAlpha_ = inheritedAlpha;
}

void Graphic::SetTintColor(Color c) {
  tint_ = c;
  // A tint set directly ends a running fade, which would otherwise overwrite it.
  fade_.active = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  Color to = target;
  // Channels that are not faded keep their current tint. Fading only alpha to 0.5 from (1, 0, 0,
  // 1) gives the target (1, 0, 0, 0.5).
  if (!useRGB) to = tint_.WithAlpha(target.a);
  if (!useAlpha) to = Color(target.r, target.g, target.b, tint_.a);
  // Applied at once; this also keeps AdvanceTint from dividing by zero.
  if (duration <= 0.0f) {
    SetTintColor(to);
    return;
  }
  // Starts from the current tint, so a fade that replaces a running one does not jump.
  fade_ = Fade{tint_, to, duration, 0.0f, ignoreTimeScale, true};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceTint(float deltaTime, float unscaledDeltaTime) {
  if (!fade_.active) return;
  fade_.elapsed += fade_.unscaled ? unscaledDeltaTime : deltaTime;
  // For a duration of 0.2 s, 0.05 s elapsed gives t = 0.25, a quarter of the way.
  float t = fade_.elapsed / fade_.duration;
  if (t >= 1.0f) {
    tint_ = fade_.to;
    fade_.active = false;
  } else {
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
  }
}

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  c.a *= inheritedAlpha_;
  return c;
}

// Walks from this object up its parents and asks each raycast filter; a single refusal rejects the
// point.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  const Transform* t = &transform();
  bool ignoreParentGroups = false;
  bool continueTraversal = true;
  while (t != nullptr) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->alive()) continue;
      // A canvas with its own sorting ends the walk after this object, whose remaining components
      // are still asked.
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas != nullptr && canvas->overrideSorting) continueTraversal = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (filter == nullptr) continue;
      bool valid = true;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        if (!group->enabled()) continue;
        // The group that ignores its parents is itself still asked. Groups met after it are
        // skipped, but other filters, such as masks, still count.
        if (!ignoreParentGroups && group->ignoreParentGroups) {
          ignoreParentGroups = true;
          valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
        } else if (!ignoreParentGroups) {
          valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
        }
      } else {
        valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
      }
      if (!valid) return false;
    }
    t = continueTraversal ? t->parent() : nullptr;
  }
  return true;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
  const RectTransform& rect = rectTransform();
  mesh.AddRect(rect.rectMin(), rect.rectMax(), drawColor());
}

}  // namespace engine
