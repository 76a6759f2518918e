#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace melodeck {

// The single tooltip view of a scene: a panel with a text on a canvas of its own, shown at the
// pointer (its lower-left corner at the mouse, or its bottom centre above a finger), kept inside
// the canvas, and faded and scaled in and out.
class TooltipsManager : public engine::Component {
 public:
  TooltipsManager() { receivesUpdates_ = false; }

  // Shows `text` at the pointer of `eventData`: an error without a manager, nothing with
  // tooltips disabled.
  static void Show(const engine::PointerEventData& eventData, const std::string& text);
  // Hides a showing tooltip; silent without a manager.
  static void Hide();
  [[nodiscard]] static TooltipsManager* instance() { return instance_.get(); }

  // Switches the tooltip canvas's camera object (an overlay canvas itself) on or off.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isShowingTooltip() const { return isShowingTooltip_; }

  bool enableTooltips = true;
  engine::Ref<engine::RectTransform> tooltipRectTransform;
  engine::Ref<engine::Text> tooltipText;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> tooltipGraphics;

  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine ShowTooltip(engine::Ref<TooltipsManager> self, engine::Vector2 screenPosition, std::string text);
  void Place(engine::Vector2 screenPosition);
  void AnimateIn();
  void KillTweens();

  static inline engine::Ref<TooltipsManager> instance_;
  engine::Ref<engine::RectTransform> canvasRectTransform_;
  engine::RoutineHandle showTooltipRoutine_;
  bool isShowingTooltip_ = false;
};

}  // namespace melodeck
