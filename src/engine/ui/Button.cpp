/*
 * Sends left clicks and submits through Press, which raises onClick only while the button is
 * active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/input/EngineService.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) {
  Press();
  // An onClick handler may have disabled the button, so its state is checked again before the
  // flash.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Flash the pressed look for one fade, then return to the current state.
  DoStateTransition(SelectionState::Pressed, false);
  float until = EngineService::unscaledTime() + colors.fadeDuration;
  // The button and the end time are parameters, not captures: the coroutine copies its parameters,
  // while the lambda object is gone after this statement.
  StartRoutine([](Button* self, float end) -> Routine {
    while (EngineService::unscaledTime() < end) co_yield nullptr;
    self->EvaluateAndTransitionToSelectionState();
  }(this, until));
}

}  // namespace engine
