#pragma once

#include <array>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

class Texture;

// The triangles a graphic draws: vertices in its local space and index triples.
class UIMesh {
 public:
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
  // Where the texture changes: the triangles from `firstIndex` on use `texture`. Without runs
  // the whole mesh uses the graphic's main texture.
  struct Run {
    size_t firstIndex = 0;
    const Texture* texture = nullptr;
  };
  std::vector<Run> runs;

  void Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
  }
  // The following triangles use `texture`.
  void SetTexture(const Texture* texture) {
    if (!runs.empty() && runs.back().texture == texture) return;
    if (!runs.empty() && runs.back().firstIndex == indices.size()) {
      runs.back().texture = texture;
      return;
    }
    runs.push_back({indices.size(), texture});
  }
  [[nodiscard]] bool empty() const { return indices.empty(); }
  // Adds a quad from four vertices in the order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const std::array<UIVertex, 4>& quad) {
    int start = static_cast<int>(vertices.size());
    for (const auto& v : quad) vertices.push_back(v);
    indices.insert(indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
  }
  // An axis-aligned quad from `min` to `max` with uv from `uvMin` to `uvMax`.
  void AddRect(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1}) {
    AddQuad({UIVertex{{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}}, UIVertex{{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
             UIVertex{{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}}, UIVertex{{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}}});
  }
};

}  // namespace engine
