/*
 * Opens the displayed text as an address on click or submit and tints it from two pointer flags.
 * Each enter, exit, down or up handler changes its flag and then calls UpdateColor, which starts
 * from the color saved in Awake, so repeated tints do not build up.
 */
#include "framework/ui/ButtonTextLink.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

namespace melodeck {

namespace {
engine::Color Times(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

void ButtonTextLink::Awake() {
  if (!text) text = gameObject().GetComponent<engine::Text>();
  if (text) originalColor_ = text->color();
}

void ButtonTextLink::Open() {
  if (!text || text->text().empty()) return;
  // Application::OpenURL refuses anything but http, https and mailto and starts no shell.
  engine::Application::OpenURL(text->text());
}

void ButtonTextLink::UpdateColor() {
  if (!text) return;
  // Pressed wins over hovered. Times scales alpha too and does not clamp: a channel of 0.5 becomes
  // 0.6 on hover.
  text->set_color(isPointerDown_ ? Times(originalColor_, 1.15f) : isPointerOver_ ? Times(originalColor_, 1.2f) : originalColor_);
}

void ButtonTextLink::OnPointerEnter(engine::PointerEventData&) {
  isPointerOver_ = true;
  UpdateColor();
}

void ButtonTextLink::OnPointerExit(engine::PointerEventData&) {
  isPointerOver_ = false;
  UpdateColor();
}

void ButtonTextLink::OnPointerDown(engine::PointerEventData&) {
  isPointerDown_ = true;
  UpdateColor();
}

void ButtonTextLink::OnPointerUp(engine::PointerEventData&) {
  isPointerDown_ = false;
  UpdateColor();
}

void ButtonTextLink::OnPointerClick(engine::PointerEventData&) { Open(); }

void ButtonTextLink::OnSubmit(engine::BaseEventData&) { Open(); }

}  // namespace melodeck
