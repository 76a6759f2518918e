#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sheet/selections/HighlightFlash.h"

namespace melodeck {

// The one running flash of a kind (inserted notes, their measures): a new flash ends the running
// one first, which hides only its own sprites.
class HighlightFlashSlot {
 public:
  // Colours the sprites transparent, ends the running flash, shows the sprites and flashes them.
  void Start(engine::Color color, std::vector<engine::Ref<engine::SpriteRenderer>> sprites,
             const HighlightFlash::ShowOrHide& showOrHide, std::function<void()> whenDone);
  // Ends the running flash at once; nothing when none runs.
  void Finish();
  [[nodiscard]] bool IsRunning() const { return flash_ && flash_->IsRunning(); }
  // The sprites of the running flash; empty when none runs.
  [[nodiscard]] std::vector<engine::Ref<engine::SpriteRenderer>> RunningSprites() const;

 private:
  std::unique_ptr<HighlightFlash> flash_;
};

}  // namespace melodeck
