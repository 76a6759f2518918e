#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/CellGrid.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

class Physics2D;
class Physics2DWorld;

// Base of the 2D colliders that point queries find. A collider takes part while it is enabled
// and its object active; its shape sits at `offset` in the object's local space.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  [[nodiscard]] Vector2 offset() const { return offset_; }
  void set_offset(Vector2 o) {
    offset_ = o;
    ShapeChanged();
  }
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool v) { isTrigger_ = v; }

  // The object's local-to-world matrix (cached while its transforms stay unchanged).
  [[nodiscard]] Matrix4x4 localToWorldMatrix() const { return world_.Get(transform()); }
  // Axis-aligned world bounds of the shape.
  [[nodiscard]] Bounds bounds() const;
  // Whether the world point lies in the shape (edges included).
  [[nodiscard]] bool OverlapPoint(Vector2 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D(const Collider2D& other);
  // The shape's local box (min and max corners) around which world bounds are taken.
  virtual void LocalBox(Vector2& min, Vector2& max) const = 0;
  // Containment in the object's local space, or in world space for shapes that keep their form
  // under any scale (circles).
  virtual bool ContainsLocal(Vector2 local) const = 0;
  [[nodiscard]] virtual bool ContainsWorld(Vector2 world, const Matrix4x4& localToWorld) const;
  // Shapes call this when their size or points change, so that queries see the new bounds.
  void ShapeChanged();
  void OnWorldMoved() override { ShapeChanged(); }

 private:
  friend class Physics2DWorld;
  friend class Physics2D;
  friend class CellGrid<Collider2D>;
  mutable CachedWorldMatrix world_;
  Vector2 offset_;
  bool isTrigger_ = false;
  int worldIndex_ = -1;
  uint32_t sequence_ = 0;
  int movedIndex_ = -1;  // in the world's list of colliders to re-place
  CellGridSlot gridSlot_;
};

}  // namespace engine
