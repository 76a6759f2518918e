#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace melodeck {

// One flash of highlight sprites on the tween clock: they fade in to a colour over 0.3 s, stay
// 0.3 s and fade out over 0.3 s; then each gets the full colour back and is hidden. A flash keeps
// its own sprites and ends once, so a flash that has ended no longer touches them.
class HighlightFlash {
 public:
  using ShowOrHide = std::function<void(engine::SpriteRenderer&, bool)>;

  static constexpr float kFadeTime = 0.3f;
  static constexpr float kPauseTime = 0.3f;

  // Expects the sprites shown and coloured with alpha 0.
  HighlightFlash(engine::Color color, std::vector<engine::Ref<engine::SpriteRenderer>> sprites, ShowOrHide showOrHide,
                 std::function<void()> whenDone);
  HighlightFlash(const HighlightFlash&) = delete;
  HighlightFlash& operator=(const HighlightFlash&) = delete;
  // Stops the tweens without ending the flash.
  ~HighlightFlash();

  // Ends the flash at once: colour restored, sprites hidden, when-done run. Nothing after the end.
  void Finish();
  [[nodiscard]] bool IsRunning() const { return !ended_; }
  [[nodiscard]] const std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() const { return sprites_; }

 private:
  void End();

  engine::Color color_;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites_;
  ShowOrHide showOrHide_;
  std::function<void()> whenDone_;
  engine::Ref<engine::Sequence> sequence_;
  bool ended_ = false;
};

}  // namespace melodeck
