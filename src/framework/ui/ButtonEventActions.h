/*
 * Forwards a UI object's pointer events to replaceable functions. Each handler hands its callback
 * to Call, which runs it synchronously, so an exception or a slow callback acts directly on the
 * event dispatch. Clicks are filtered by mouse button, while hover, down and release are forwarded
 * whichever button the event carries.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace melodeck {

// Pointer events as plain callbacks.
class ButtonEventActions : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler {
 public:
  ButtonEventActions() { receivesUpdates_ = false; }

  std::function<void()> OnHover = [] {};
  std::function<void()> OnHoverOut = [] {};
  // Left button only.
  std::function<void()> OnClick = [] {};
  std::function<void()> OnDown = [] {};
  std::function<void()> OnRelease = [] {};

  void OnPointerEnter(engine::PointerEventData&) override { Call(OnHover); }
  void OnPointerExit(engine::PointerEventData&) override { Call(OnHoverOut); }
  void OnPointerDown(engine::PointerEventData&) override { Call(OnDown); }
  void OnPointerUp(engine::PointerEventData&) override { Call(OnRelease); }
  void OnPointerClick(engine::PointerEventData& eventData) override {
    if (eventData.button == engine::PointerEventData::InputButton::Left) Call(OnClick);
  }

 private:
  // An empty callback is skipped, so assigning nullptr is a valid way to switch one off; invoking
  // an empty std::function would throw std::bad_function_call.
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
};

}  // namespace melodeck
