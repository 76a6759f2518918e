/*
 * Holds at most one flash and replaces it on Start. An ended flash stays stored until the next
 * Start, so callers go by IsRunning, not by the pointer.
 */
#include "sheet/selections/HighlightFlashSlot.h"

namespace melodeck {

void HighlightFlashSlot::Start(engine::Color color, std::vector<engine::Ref<engine::SpriteRenderer>> sprites,
                               const HighlightFlash::ShowOrHide& showOrHide, std::function<void()> whenDone) {
  engine::Color transparent = color;
  transparent.a = 0.0f;
  for (const auto& sprite : sprites) {
    if (sprite) sprite->set_color(transparent);
  }
  Finish();
  // Shown only after Finish, because ending the old flash hides its sprites, and some may belong
  // to the new flash too.
  for (const auto& sprite : sprites) {
    if (sprite) showOrHide(*sprite, true);
  }
  flash_ = std::make_unique<HighlightFlash>(color, std::move(sprites), showOrHide, std::move(whenDone));
}

void HighlightFlashSlot::Finish() {
  if (flash_) flash_->Finish();
}

std::vector<engine::Ref<engine::SpriteRenderer>> HighlightFlashSlot::RunningSprites() const {
  if (!IsRunning()) return {};
  return flash_->Sprites();
}

}  // namespace melodeck
