#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine

namespace melodeck {

// Keeps a scroll view as tall as its content, up to a maximum, so that a short content leaves
// no empty band and a long one scrolls.
class FitToContentHeight : public engine::Component {
 public:
  void LateUpdate() override;

  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::LayoutElement> element;
  float maximum = 400;
  // What the viewport takes beyond its content (its borders).
  float extra = 2;
};

}  // namespace melodeck
