#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Moves its content inside its viewport by drag and wheel: clamped to the content's edges,
// elastic past them (pulled back with a spring), or unrestricted; released drags glide on and
// slow down (inertia). The drag handlers are virtual so that specialised views can filter them.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new ScrollRect(*this)); }

  Ref<RectTransform> content;
  // The visible area; its own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // The fraction of the velocity kept after one second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<Vector2> onValueChanged;

  [[nodiscard]] Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }
  [[nodiscard]] bool dragging() const { return dragging_; }

  // 0 is the left (bottom) end, 1 the right (top) end.
  [[nodiscard]] Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vector2 v);
  [[nodiscard]] float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  [[nodiscard]] float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 ScrollRect() = default;

 protected:
  ScrollRect(const ScrollRect& other);
  void OnCloned(const CloneMap& map) override;
  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  [[nodiscard]] RectTransform& viewRect() const;

 private:
  struct Box {
    Vector2 min, max;
    [[nodiscard]] Vector2 size() const { return max - min; }
    [[nodiscard]] Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Box& o) const { return min == o.min && max == o.max; }
  };
  void UpdateBounds() const;
  [[nodiscard]] Box GetContentBounds() const;
  [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void UpdateScrollbars(Vector2 offset);
  void BindScrollbars();
  void UnbindScrollbars();

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  mutable Box viewBounds_, contentBounds_;
  Box prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  int hListener_ = 0, vListener_ = 0;
  Ref<Scrollbar> boundH_, boundV_;
};

}  // namespace engine
