#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// One or more closed paths of points (local space, moved by the offset); a point is inside when
// it is inside an odd number of paths.
class PolygonCollider2D : public Clonable<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D&) = default;

  [[nodiscard]] const std::vector<Vector2>& points() const { return paths_.front(); }
  void set_points(std::vector<Vector2> points);
  [[nodiscard]] int pathCount() const { return static_cast<int>(paths_.size()); }
  // Grows or shrinks the list of paths; new paths are empty.
  void set_pathCount(int count);
  [[nodiscard]] const std::vector<Vector2>& GetPath(int index) const;
  void SetPath(int index, std::vector<Vector2> points);

 protected:
  void LocalBox(Vector2& min, Vector2& max) const override;
  bool ContainsLocal(Vector2 p) const override;

 private:
  std::vector<std::vector<Vector2>> paths_{1};
};

}  // namespace engine
