#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace melodeck {

// Draws a dialog's overlay canvas in the order of its dialog camera's depth, so a dialog opened
// later is drawn over the earlier ones.
class DialogCanvasOrder : public engine::Component {
 public:
  void LateUpdate() override {
    if (canvas && camera) canvas->sortingOrder = static_cast<int>(camera->depth());
  }
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Camera> camera;
};

}  // namespace melodeck
