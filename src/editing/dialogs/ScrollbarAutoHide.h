#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutGroup;
class ScrollRect;
}  // namespace engine

namespace melodeck {

// Shows a scroll view's vertical scrollbar only while its content is taller than its view; the
// view takes the scrollbar's room while it is hidden. A header row above the list may follow the
// view's right edge, so what stands over the rows' right ends stays over them.
class ScrollbarAutoHide : public engine::Component {
 public:
  void LateUpdate() override;

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::LayoutGroup> alignedHeader;
  // The header's right padding beyond the view's own inset (the content's and the rows' padding).
  int alignedHeaderInset = 0;

 private:
  void AlignHeader(float viewRightOffset);

  float shownRightOffset_ = 0;
  bool measured_ = false;
};

}  // namespace melodeck
