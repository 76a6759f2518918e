/*
 * Draws a graphic's rectangle as two triangles in a single colour.
 */
#include "framework/ui/UISimpleQuad.h"

#include "engine/ui/RectTransform.h"

namespace melodeck {

void UISimpleQuad::PopulateMesh(engine::UIMesh& mesh) const {
  mesh.Clear();
  const engine::RectTransform& rect = rectTransform();
  const engine::Vector2 p = rect.pivot();
  const engine::Vector2 s = rect.rectSize();
  const engine::Color c = color();
  auto vertex = [&](float x, float y) { return engine::UIVertex{{x, y, 0.0f}, c, {}}; };
  // The origin is the pivot: with pivot (0.5, 0.5) and size 100 by 40, the corners run from (-50,
  // -20) to (50, 20).
  mesh.vertices = {vertex(-p.x * s.x, -p.y * s.y), vertex(-p.x * s.x, (1 - p.y) * s.y), vertex((1 - p.x) * s.x, (1 - p.y) * s.y),
                   vertex((1 - p.x) * s.x, -p.y * s.y)};
  mesh.indices = {0, 1, 2, 2, 3, 0};
}

}  // namespace melodeck
