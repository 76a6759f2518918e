#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

namespace melodeck {

// Shows a scroll view's vertical scrollbar only while its content is taller than its view; the
// view takes the scrollbar's room while it is hidden.
class ScrollbarAutoHide : public engine::Component {
 public:
  void LateUpdate() override;

  engine::Ref<engine::ScrollRect> scrollRect;

 private:
  float shownRightOffset_ = 0;
  bool measured_ = false;
};

}  // namespace melodeck
