#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine {

// The sprites a selectable swaps in for its states (null keeps the image's own).
struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

}  // namespace engine
