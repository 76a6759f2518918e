#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/input/InputMode.h"
#include "framework/input/InputModeFilter.h"
#include "framework/input/PointerPhase.h"
#include "framework/input/PointerPhaseTracker.h"

namespace melodeck {

// The app's input module for the UI: the toolkit's touch-and-mouse behaviour plus a per-frame
// summary of the primary pointer (phase, input mode, movement), long presses sent after 0.5 s
// without moving, configurable hover while pressing, and single-finger operation by default.
// Reads only EngineService.
class PointerInput : public engine::StandaloneInputModule {
 public:
  static constexpr float LongPressDelay = PointerPhaseTracker::LongPressDelay;

  [[nodiscard]] static PointerPhase Phase() { return state_.Phase; }
  [[nodiscard]] static melodeck::InputMode InputMode() { return state_.Mode; }
  [[nodiscard]] static bool HasMoved() { return state_.HasMoved; }
  // The current press can no longer become a long press.
  static void SetCancelLongPress() { state_.HasMoved = true; }

  // The mouse position when there is no touch, else the position of touch number `pointerId`.
  [[nodiscard]] static engine::Vector2 GetPointerPosition(int pointerId);
  // The index of the first touch with finger `id`; -1 when there is none.
  [[nodiscard]] static int GetTouchIndexByFingerId(int id);
  // Whether the mouse (no touches) or touch number `pointerId` is over a UI object.
  [[nodiscard]] static bool IsPointerOverUI(int pointerId);
  // Ends a press without a click: the pressed object gets pointer-up and the press is forgotten.
  static void ForceRelease(engine::PointerEventData& eventData);

  [[nodiscard]] engine::PointerEventData* GetPointerEventData(int id) const { return GetLastPointerEventData(id); }

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void Process() override;

  // Back to the state of a fresh run (tests only).
  static void ResetForTests() { state_ = {}; }

  InputModeFilter inputModesWithLongPress = InputModeFilter::Touch;
  InputModeFilter inputModesWithHoverWhenPressing = InputModeFilter::None;
  bool allowMultipleTouches = false;

 protected:
  bool ProcessTouchEvents() override;
  void ProcessMouseEvent() override;

 private:
  void ProcessLongPress(engine::PointerEventData& eventData);
  [[nodiscard]] float DragThreshold() const;

  static inline PointerFrameState state_;
  PointerPhaseTracker tracker_{state_};
};

}  // namespace melodeck
