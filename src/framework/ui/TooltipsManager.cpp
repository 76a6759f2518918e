/*
 * Shows and hides one shared tooltip through static calls that act on the instance registered in
 * Awake. Show starts a routine that sets the text, waits for the end of the frame, enables the
 * canvas, forces a layout, places the panel and animates it in. Hide stops that routine, animates
 * the panel out and disables the canvas once the fade is complete. Each animation first kills the
 * tweens of the previous one, so quick changes between showing and hiding do not overlap.
 */
#include "framework/ui/TooltipsManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/input/PointerInput.h"
#include "framework/ui/TooltipsManagerConfiguration.h"

namespace melodeck {

using engine::Vector2;
using Config = TooltipsManagerConfiguration;

void TooltipsManager::Awake() {
  // A second manager leaves before it registers, so the first one stays in charge.
  if (instance_ && instance_.get() != this) {
    engine::Debug::LogError("ERROR: Multiple instances of TooltipsManager!", this);
    return;
  }
  SetEnabled(false);
  instance_ = this;
  if (tooltipRectTransform) tooltipRectTransform->set_pivot({0.5f, 0.5f});
  if (tooltipGraphics) tooltipGraphics->alpha = 0.0f;
}

void TooltipsManager::OnDestroy() {
  // A rejected duplicate must not clear the reference to the registered manager.
  if (instance_.get() == this) instance_.reset();
}

void TooltipsManager::SetEnabled(bool enabled) {
  if (!canvas) return;
  if (engine::Camera* camera = canvas->worldCamera.get()) {
    camera->gameObject().SetActive(enabled);
  } else {
    canvas->set_enabled(enabled);
  }
}

void TooltipsManager::Show(const engine::PointerEventData& eventData, const std::string& text) {
  TooltipsManager* self = instance_.get();
  if (self == nullptr) {
    engine::Debug::LogError("ERROR: TooltipsManager is not initialized!");
    return;
  }
  if (!self->enableTooltips) return;
  // Raised before the routine has shown anything, so that Hide can also cancel a tooltip still
  // waiting for the end of the frame.
  self->isShowingTooltip_ = true;
  // Without this, an earlier call still waiting would go on to place the panel at its old
  // position.
  if (self->showTooltipRoutine_.valid()) self->StopRoutine(self->showTooltipRoutine_);
  self->showTooltipRoutine_ = self->StartRoutine(ShowTooltip(self, eventData.position, text));
}

engine::Routine TooltipsManager::ShowTooltip(engine::Ref<TooltipsManager> self, Vector2 screenPosition, std::string text) {
  if (self->tooltipText) self->tooltipText->set_text(std::move(text));
  co_yield engine::WaitForEndOfFrame{};
  // The manager may have gone away during the wait.
  if (!self) co_return;
  // Lay the panel out around its new text before placing it (still transparent).
  self->SetEnabled(true);
  engine::Canvas::ForceUpdateCanvases();
  self->Place(screenPosition);
  self->AnimateIn();
}

void TooltipsManager::Place(Vector2 screenPosition) {
  if (!tooltipRectTransform || !canvas) return;
  if (!canvasRectTransform_) canvasRectTransform_ = &canvas->rectTransform();
  engine::RectTransform& panel = *tooltipRectTransform;
  const engine::Camera* camera = canvas->worldCamera.get();
  if (auto world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*canvasRectTransform_, screenPosition, camera)) {
    panel.set_position({world->x, world->y, 0.0f});
  }
  // The panel's pivot now lies on the pointer; the size is current because the layout was forced
  // just before this call.
  const Vector2 s = panel.rectSize();
  const Vector2 p = panel.pivot();
  Vector2 c = panel.anchoredPosition();
  if (PointerInput::InputMode() == InputMode::Mouse) {
    // Shifts the panel so that the configured pivot, not its own, meets the pointer: for a 200 by
    // 40 panel with a centre pivot, mouse mode adds (100, 20), which puts the lower-left corner
    // there.
    c = c - Vector2::Scale(s, Config::TooltipPivotForMouse - p);
  } else {
    // For the same panel, touch mode adds (0, 20) for the pivot and (0, 70) for the offset, so the
    // bottom centre sits 70 units above the finger.
    c = Config::TooltipOffsetForTouch + c - Vector2::Scale(s, Config::TooltipPivotForTouch - p);
  }
  // The canvas rectangle in the panel's anchored coordinates (the panel is a child of the canvas).
  const Vector2 size = canvasRectTransform_->rectSize();
  // The canvas's lower-left corner seen from the panel's anchor: a 1920 by 1080 canvas and an
  // anchor of (0.5, 0.5) give (-960, -540).
  const Vector2 m = Vector2::Scale(size, panel.anchorMin()) * -1.0f;
  float* cs[2] = {&c.x, &c.y};
  const float ss[2] = {s.x, s.y}, ps[2] = {p.x, p.y}, ms[2] = {m.x, m.y}, sizes[2] = {size.x, size.y};
  for (int axis = 0; axis < 2; ++axis) {
    float& v = *cs[axis];
    if (v - ps[axis] * ss[axis] < ms[axis]) v = ms[axis] + ps[axis] * ss[axis];
    // With x from -960 to 960, a 200 wide centred panel at 900 would reach 1000 and is moved back
    // to 860. This test runs second, so a panel larger than the canvas keeps its right and top
    // edges inside.
    if (v + (1 - ps[axis]) * ss[axis] > ms[axis] + sizes[axis]) v = ms[axis] + sizes[axis] - (1 - ps[axis]) * ss[axis];
  }
  panel.set_anchoredPosition(c);
}

void TooltipsManager::KillTweens() {
  if (tooltipRectTransform) engine::Tweens::Kill(tooltipRectTransform.get());
  if (tooltipGraphics) engine::Tweens::Kill(tooltipGraphics.get());
}

void TooltipsManager::AnimateIn() {
  // A fade-out left running would pull against the new alpha and scale, and switch the canvas off
  // on completion.
  KillTweens();
  if (tooltipRectTransform) {
    // Starts from the current scale: after a finished Hide that is 1.5, so the panel shrinks to 1
    // while it fades in.
    engine::Tweens::LocalScale(*tooltipRectTransform, engine::Vector3::one(), Config::TooltipForwardAnimationDuration)
        ->SetEase(engine::Ease::Linear);
  }
  if (tooltipGraphics) {
    engine::ComponentTweens::Fade(*tooltipGraphics, 1.0f, Config::TooltipForwardAnimationDuration)->SetEase(engine::Ease::Linear);
  }
  SetEnabled(true);
}

void TooltipsManager::Hide() {
  TooltipsManager* self = instance_.get();
  if (self == nullptr || !self->enableTooltips || !self->isShowingTooltip_) return;
  self->isShowingTooltip_ = false;
  if (self->showTooltipRoutine_.valid()) self->StopRoutine(self->showTooltipRoutine_);
  self->showTooltipRoutine_ = {};
  self->KillTweens();
  if (self->tooltipRectTransform) {
    engine::Tweens::LocalScale(*self->tooltipRectTransform, {1.5f, 1.5f, 1.5f}, Config::TooltipBackwardAnimationDuration)
        ->SetEase(engine::Ease::Linear);
  }
  engine::Ref<TooltipsManager> ref(self);
  if (self->tooltipGraphics) {
    engine::ComponentTweens::Fade(*self->tooltipGraphics, 0.0f, Config::TooltipBackwardAnimationDuration)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([ref] {
          if (ref) ref->SetEnabled(false);
        });
  } else {
    self->SetEnabled(false);
  }
}

}  // namespace melodeck
