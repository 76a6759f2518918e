#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace melodeck {

// The magnifier shown while dragging on the sheet: a preview camera looking at the drag point
// and an image of its picture placed above the finger, kept inside the main camera's view.
class LensPreview : public engine::Component {
 public:
  LensPreview() { receivesUpdates_ = false; }

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> previewCamera;
  engine::Ref<engine::Transform> previewImage;

  // Switches the preview camera and the image, when that changes anything.
  void SetEnabled(bool enabled);
  // Moves the preview camera to the view position within its parent and places the image
  // (world position) above the pivot.
  void SetPosition(engine::Vector2 viewPosition, engine::Vector2 imagePivotPosition);
};

}  // namespace melodeck
