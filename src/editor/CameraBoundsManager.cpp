/*
 * Computes the correction that keeps the sheet camera's view on the paper, handling x and y
 * separately. An axis where the paper is smaller than the view is centred; otherwise the view is
 * pushed back by the amount it overhangs.
 */
#include "editor/CameraBoundsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/screen/ScreenManager.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

void CameraBoundsManager::Start() {
  // Scales the padding in place, so it must be set in the score's local units before Start.
  if (scoreObject.alive()) viewBottomPadding *= scoreObject->transform().localScale().y;
}

engine::Vector2 CameraBoundsManager::CalculateOffsetToStayInBounds(engine::Vector3 desiredPos, float xMargin, float yMargin) {
  const engine::Rect s = scoreObject->GetSheetBounds();
  const float right = s.x + s.width, top = s.y + s.height;
  engine::Transform& camera = sheetCamera->transform();
  engine::Vector3 c = camera.position();
  c.x = std::clamp(c.x, s.x, std::max(s.x, right));
  c.y = std::clamp(c.y, s.y, std::max(s.y, top));
  camera.set_position(c);

  const engine::Rect v = ScreenManager::GetSafeAreaInWorldUnits(*sheetCamera);
  engine::Vector2 offset;
  // The margin is cut from the right side only: with width 20 and margin 4, hw is 8 and the centre
  // lies at v.x + 8.
  const float hw = (v.width - xMargin) / 2;
  // Where the safe area's centre would be with the camera at the desired position.
  const float dx = desiredPos.x - (c.x - (v.x + hw));
  if (s.width < v.width - xMargin) {
    // The paper is centred on x = 0 of the world.
    offset.x = -dx;
  } else if (right < dx + hw) {
    // If the paper ends at 10 and the view would reach 12, the offset is -2.
    offset.x = right - (dx + hw);
  } else if (s.x > dx - hw) {
    offset.x = s.x - (dx - hw);
  }
  const float hh = (v.height - yMargin) / 2;
  const float dy = desiredPos.y - (c.y - (v.y + hh));
  if (s.height < v.height - yMargin) {
    // Takes the paper to hang down from y = 0, its middle at -height / 2.
    offset.y = -s.height / 2 - dy - viewBottomPadding;
  } else if (top < dy + hh) {
    offset.y = top - (dy + hh);
  } else if (s.y > dy - hh) {
    offset.y = s.y - (dy - hh);
  }
  return offset;
}

}  // namespace melodeck
