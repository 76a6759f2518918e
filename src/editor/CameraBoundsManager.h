#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace melodeck {

class ScoreObject;

// How far a desired position of the sheet camera lies outside the area it may show: the paper,
// with the safe area of the screen as the view. A sheet narrower or lower than the view is
// centred on it (vertically lowered by the bottom padding).
class CameraBoundsManager : public engine::Component {
 public:

  engine::Ref<engine::Camera> sheetCamera;
  engine::Ref<ScoreObject> scoreObject;
  // World units below the sheet's middle where a low sheet is centred.
  float viewBottomPadding = 0;

  void Start() override;

  // The offset to add to `desiredPos` for an allowed camera position. Also clamps the camera
  // itself into the paper's rectangle first.
  [[nodiscard]] engine::Vector2 CalculateOffsetToStayInBounds(engine::Vector3 desiredPos, float xMargin, float yMargin);
};

}  // namespace melodeck
