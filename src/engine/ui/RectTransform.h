#pragma once

#include <array>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A transform with a rectangle placed in its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of its own rectangle), the pivot's position relative to the anchors
// and the size beyond the anchors' span. The anchored position is kept when the parent resizes.
class RectTransform : public Transform {
 public:
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform();
  ~RectTransform() override;
  [[nodiscard]] std::unique_ptr<Component> Clone() const override;

  [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v);
  [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v);
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v);
  [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 v);
  [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to their anchors.
  [[nodiscard]] Vector2 offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
  void set_offsetMin(Vector2 v);
  [[nodiscard]] Vector2 offsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
  void set_offsetMax(Vector2 v);

  // The rectangle in local space: its lower-left corner (relative to the pivot) and its size.
  [[nodiscard]] Vector2 rectMin() const;
  [[nodiscard]] Vector2 rectSize() const;
  [[nodiscard]] Vector2 rectMax() const { return rectMin() + rectSize(); }
  [[nodiscard]] Vector2 rectCenter() const { return rectMin() + rectSize() * 0.5f; }
  [[nodiscard]] bool RectContains(Vector2 local) const;

  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
  [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

  // Sets the size along an axis keeping the anchors (and the pivot's place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's RectTransform, if the parent has one.
  [[nodiscard]] RectTransform* parentRect() const;
  // Brings the local position in line with the anchored position in this subtree.
  void SyncTree();

 protected:
  RectTransform(const RectTransform& other);
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  // The point of the parent's rectangle the anchored position is measured from (parent space).
  [[nodiscard]] Vector2 AnchorReference() const;
  // Places this rectangle from its values and re-places the children.
  void Apply();
  void ApplyChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  bool applying_ = false;
};

}  // namespace engine
