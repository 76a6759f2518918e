#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventListener.h"
#include "framework/screen/ScreenManager.h"

namespace melodeck {

struct ToolbarSizeChangedEvent;

// A toolbar button that carries a panel of sub-options: the panel slides up out of the toolbar,
// stays horizontally above its button and scales with the button's width. A button without a
// panel leaves every operation without effect on one.
class BaseExpandableOptionsButton : public engine::Component {
 public:
  static constexpr float kAnimationDuration = 0.25f;
  static constexpr float kCloseButtonFadeDuration = 0.1f;
  static constexpr float kCloseButtonOpenY = -25;
  static constexpr const char* kCloseButtonName = "Close Button";
  // The least distance of an open panel to the screen's sides.
  static constexpr float kScreenMargin = 16;

  BaseExpandableOptionsButton() { receivesUpdates_ = false; }
  ~BaseExpandableOptionsButton() override;

  engine::Ref<engine::RectTransform> SubOptions;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::RectTransform> SubOptionsCloseButton;

  // Runs once: finds the close button, takes the sizes and listens to size changes.
  void Init();
  void ShowSubOptions();
  void HideSubOptions();
  [[nodiscard]] bool IsShowingSubOptions() const { return isShowingSubOptions; }

  void Awake() override { Init(); }
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  // How far the open panel reaches down behind the toolbar.
  [[nodiscard]] virtual float getAnchorPosYOffset() const { return 20; }

 private:
  void createOpenAnimation();
  void updatePositionAndAnimation();
  void setSubOptionsScale();
  void AdjustToSize();
  void OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&);
  void OnToolbarSizeChanged(const ToolbarSizeChangedEvent&);
  engine::Routine AttractSubOptions(int frames);
  void RemoveListeners();

  engine::Ref<engine::RectTransform> thisRectTransform;
  engine::Ref<engine::LayoutElement> thisLayoutElement;
  engine::Ref<engine::Sequence> subOptionsAnimation;
  engine::Ref<engine::Tween> pivotAnimation;
  bool isShowingSubOptions = false;
  float startPositionY = 0;
  bool isInitialized = false;
  bool listening_ = false;
  bool wasEnabled_ = false;
  engine::RoutineHandle attractSubOptionsRoutine;
};

}  // namespace melodeck
