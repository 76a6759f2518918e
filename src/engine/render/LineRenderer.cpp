/*
 * Turns a polyline into a band of triangles and gives the bounds of its points. Draw places two
 * vertices at each point, one on either side along the averaged normal of the adjoining segments,
 * then joins neighbouring pairs with two triangles. Points live in world or object space, and both
 * Draw and localBounds choose their matrix accordingly.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Color32.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

// Does not grow the line: set the count or the whole list first.
void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) throw std::out_of_range("LineRenderer position index out of range");
  positions_[static_cast<size_t>(index)] = p;
  BoundsChanged();
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) throw std::out_of_range("LineRenderer position index out of range");
  return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return {};
  Matrix4x4 toLocal = useWorldSpace_ ? LocalToWorldMatrix(transform()).inverse() : Matrix4x4::identity();
  // Starts at the first point rather than at a default box, which would pull the origin into the
  // bounds.
  Bounds b(toLocal.MultiplyPoint3x4(positions_[0]), Vector3::zero());
  for (const auto& p : positions_) b.Encapsulate(toLocal.MultiplyPoint3x4(p));
  float pad = std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * 0.5f;
  b.extents += Vector3(pad, pad, 0);
  return b;
}

void LineRenderer::Draw(RenderBatch& batch) const {
  const size_t n = positions_.size();
  if (n < 2) return;
  batch.SetTexture(nullptr);
  // World-space points skip the object's own transform.
  const Matrix4x4& m = useWorldSpace_ ? batch.worldToTarget : batch.toTarget;
  std::vector<Vector3> pts = positions_;
  // Repeating the first point lets the closing segment be handled like the others.
  if (loop_) pts.push_back(positions_[0]);
  const size_t count = pts.size();

  // Blending follows distance in the xy plane, not the point index: points at x 0, 1 and 4 get t
  // 0, 0.25 and 1.
  std::vector<float> along(count, 0.0f);
  for (size_t i = 1; i < count; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i], pts[i - 1]);
  // Coinciding points have no length; 1 avoids dividing by zero.
  float total = along.back() > 0 ? along.back() : 1.0f;

  auto segmentNormal = [&](size_t a, size_t b) {
    Vector2 d = Vector2(pts[b].x - pts[a].x, pts[b].y - pts[a].y).normalized();
    return Vector2(-d.y, d.x);
  };
  int base;
  RenderVertex* v = batch.AddVertices(static_cast<int>(count * 2), base);
  for (size_t i = 0; i < count; ++i) {
    Vector2 normal;
    float miter = 1.0f;
    if (i == 0) {
      normal = loop_ ? (segmentNormal(count - 2, 0) + segmentNormal(0, 1)).normalized() : segmentNormal(0, 1);
    } else if (i == count - 1) {
      normal = loop_ ? (segmentNormal(count - 2, count - 1) + segmentNormal(0, 1)).normalized()
                     : segmentNormal(count - 2, count - 1);
    } else {
      Vector2 n0 = segmentNormal(i - 1, i), n1 = segmentNormal(i, i + 1);
      normal = (n0 + n1).normalized();
      // Where the line doubles straight back the two normals cancel, so the next segment's normal
      // is used.
      if (normal.sqrMagnitude() < 1e-6f) normal = n1;
      float d = Vector2::Dot(normal, n1);
      // Lengthens the offset at a corner so the band keeps its width. A right angle has d = 0.707
      // and miter 1.41; sharp turns are capped at 4 to prevent long spikes.
      miter = d > 0.25f ? 1.0f / d : 4.0f;
    }
    if (loop_ && (i == 0 || i == count - 1)) {
      float d = Vector2::Dot(normal, segmentNormal(0, 1));
      miter = d > 0.25f ? 1.0f / d : 4.0f;
    }
    float t = along[i] / total;
    float half = (startWidth_ + (endWidth_ - startWidth_) * t) * 0.5f * miter;
    Color32 c = Color::Lerp(startColor_, endColor_, t);
    Vector3 p = pts[i];
    Vector3 a = m.MultiplyPoint3x4({p.x + normal.x * half, p.y + normal.y * half, p.z});
    Vector3 b = m.MultiplyPoint3x4({p.x - normal.x * half, p.y - normal.y * half, p.z});
    v[i * 2] = {{a.x, a.y}, c, {0, 0}};
    v[i * 2 + 1] = {{b.x, b.y}, c, {0, 0}};
  }
  // Segment i spans vertex pairs i and i + 1; with base 0 the first gives triangles 0, 1, 3 and 0,
  // 3, 2.
  for (size_t i = 0; i + 1 < count; ++i) {
    int a = base + static_cast<int>(i * 2);
    batch.AddTriangle(a, a + 1, a + 3);
    batch.AddTriangle(a, a + 3, a + 2);
  }
}

}  // namespace engine
