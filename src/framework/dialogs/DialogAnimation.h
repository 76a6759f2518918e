#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Image;
}

namespace melodeck {

// The open and close animations of a dialog: the dimming background fades in while the panel
// scales up from nothing with a back-out overshoot; closing plays both back faster.
class DialogAnimation : public engine::Component {
 public:
  static constexpr float AlphaDuration = 0.15f;
  static constexpr float ScaleDuration = 0.35f;
  static constexpr float ScaleOvershoot = 3.0f;

  DialogAnimation() { receivesUpdates_ = false; }

  // Builds the paused open sequence and applies its start values, so the dialog stays invisible
  // until it opens.
  virtual void SetupAnimations(std::function<void()> onEndOpenAnimation, std::function<void()> onEndCloseAnimation);
  virtual void PlayOpen(bool isInstant);
  virtual void PlayClose(bool isInstant);

  void OnDestroy() override;

  engine::Ref<engine::Transform> DialogTransform;
  engine::Ref<engine::Image> BackgroundImage;

 private:
  engine::Ref<engine::Tweener<float>> alphaTween;
  engine::Ref<engine::Tweener<engine::Vector3>> scaleTween;
  engine::Ref<engine::Sequence> openAnimation;
  engine::Ref<engine::Sequence> closeAnimation;
  std::function<void()> onEndOpenAnimation_;
  std::function<void()> onEndCloseAnimation_;
};

}  // namespace melodeck
