#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace melodeck {

// The hover outline that sheet elements shape around themselves; every field comes from its template.
class SoftHighlightObject : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> RoundOutline;
  std::shared_ptr<engine::Sprite> StraightOutline;
  std::shared_ptr<engine::Sprite> Tie;
  engine::Color measureSoftHighlightColor;
  engine::Color noteSoftHighlightColor;
  engine::SpriteRenderer* SpriteRenderer = nullptr;

  SoftHighlightObject() { receivesUpdates_ = false; }
};

}  // namespace melodeck
