#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace melodeck {

// Scales its rectangle so that its height fills its parent's, between 1 and maxScale: the
// figure library grows on tall toolbars.
class ScaleToParentHeight : public engine::Component {
 public:
  float maxScale = 1.4f;
  float margin = 16;

  void LateUpdate() override {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (parent == nullptr || rect->rectSize().y <= 0) return;
    const float scale = std::clamp((parent->rectSize().y - margin) / rect->rectSize().y, 1.0f, maxScale);
    const engine::Vector3 local = rect->localScale();
    if (local.x != scale || local.y != scale) rect->set_localScale({scale, scale, local.z});
  }
};

}  // namespace melodeck
