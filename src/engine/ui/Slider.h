#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between a minimum and a maximum, set by dragging its handle or pressing along its
// track, or by the arrow keys. The fill rectangle grows to the value; the handle sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Slider(*this)); }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  [[nodiscard]] float minValue() const { return minValue_; }
  void set_minValue(float v);
  [[nodiscard]] float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  [[nodiscard]] float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  [[nodiscard]] float normalizedValue() const;
  void set_normalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;
  void OnEnable() override;
  // Places the fill and the handle for the current value.
  void UpdateVisuals();

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(float v, bool sendCallback);
  [[nodiscard]] float ClampValue(float v) const;
  [[nodiscard]] int axis() const { return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1; }
  [[nodiscard]] bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  [[nodiscard]] bool MayDrag(const PointerEventData& eventData) const;
  void UpdateDrag(const PointerEventData& eventData);
  [[nodiscard]] float stepSize() const { return wholeNumbers ? 1.0f : (maxValue_ - minValue_) * 0.1f; }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  Vector2 offset_;
};

}  // namespace engine
