#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

namespace melodeck {

// Shows a scroll view's vertical scrollbar only while its content is taller than its view.
class ScrollbarAutoHide : public engine::Component {
 public:
  void LateUpdate() override;

  engine::Ref<engine::ScrollRect> scrollRect;
};

}  // namespace melodeck
