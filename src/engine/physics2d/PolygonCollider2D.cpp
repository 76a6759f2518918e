/*
 * Stores a polygon shape as a list of point paths and answers its bounding box and point
 * containment in local space. Edits go through the setters, which report them with ShapeChanged.
 * The list holds at least one path, so points() can take the front one.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void PolygonCollider2D::set_points(std::vector<Vector2> points) {
  paths_.front() = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::set_pathCount(int count) {
  paths_.resize(static_cast<size_t>(std::max(1, count)));
  ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) throw std::out_of_range("PolygonCollider2D path index out of range");
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) throw std::out_of_range("PolygonCollider2D path index out of range");
  // Setting a path past the end grows the list, leaving empty paths in between.
  if (index >= pathCount()) set_pathCount(index + 1);
  paths_[static_cast<size_t>(index)] = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::LocalBox(Vector2& min, Vector2& max) const {
  bool any = false;
  for (const auto& path : paths_) {
    for (const auto& p : path) {
      if (!any) {
        min = max = p;
        any = true;
      }
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
  if (!any) min = max = Vector2::zero();
  min += offset();
  max += offset();
}

bool PolygonCollider2D::ContainsLocal(Vector2 q) const {
  Vector2 p = q - offset();
  bool inside = false;
  for (const auto& path : paths_) {
    const size_t n = path.size();
    if (n < 3) continue;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vector2 a = path[i], b = path[j];
      // Each edge crossed to the right of p flips the result, so a path nested in another cuts a
      // hole. Horizontal edges fail the first test, which also keeps the division from a zero
      // divisor.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace engine
