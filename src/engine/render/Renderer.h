#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/CellGrid.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

class RenderBatch;
class RenderSystem;

// Base of components that draw: sorting layer and order, visibility, and the geometry they
// hand to the camera passes. Renderers take part in drawing while enabled and active.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  [[nodiscard]] int sortingLayerID() const { return sortingLayerID_; }
  void set_sortingLayerID(int id) { sortingLayerID_ = id; }
  [[nodiscard]] std::string sortingLayerName() const;
  void set_sortingLayerName(const std::string& name);
  // Clamped to -32768..32767.
  [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order);

  // Drawn by some camera in the last rendered frame.
  [[nodiscard]] bool isVisible() const { return visible_; }
  // The object's local-to-world matrix (cached while its transforms stay unchanged).
  [[nodiscard]] Matrix4x4 localToWorldMatrix() const { return world_.Get(transform()); }
  // Axis-aligned world bounds.
  [[nodiscard]] Bounds bounds() const;
  // Bounds in the object's local space; empty (zero size) when there is nothing to draw.
  [[nodiscard]] virtual Bounds localBounds() const = 0;
  // Whether there is anything to draw at all.
  [[nodiscard]] virtual bool HasGeometry() const = 0;
  // Appends the geometry, transformed by batch.toTarget (local space to target pixels).
  virtual void Draw(RenderBatch& batch) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer(const Renderer& other);

  // Renderers whose bounds and geometry change only through their own setters, which then call
  // BoundsChanged(), set this in their constructor: cameras find them through a grid of world
  // bounds instead of testing each one every frame.
  bool reportsBoundsChanges_ = false;
  void BoundsChanged();
  void OnWorldMoved() override { BoundsChanged(); }

 private:
  friend class RenderSystem;
  friend class CellGrid<Renderer>;
  void NotifyVisibility(bool visible);

  bool visible_ = false;
  bool seenThisFrame_ = false;
  mutable CachedWorldMatrix world_;
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  int systemIndex_ = -1;
  uint32_t sequence_ = 0;
  int movedIndex_ = -1;    // in the system's list of renderers to re-place in its grid
  int seenIndex_ = -1;     // in the system's list of renderers seen this frame
  int visibleIndex_ = -1;  // in the system's list of visible renderers
  CellGridSlot gridSlot_;
};

}  // namespace engine
