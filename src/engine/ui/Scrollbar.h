#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A handle of `size` (a fraction of the track) at `value` (0..1) along its track, dragged or
// stepped by presses on the track; a scroll view binds to it.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Scrollbar(*this)); }

  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  // 0: continuous; otherwise the value snaps to that many steps.
  int numberOfSteps = 0;
  UIEvent<float> onValueChanged;

  [[nodiscard]] float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  [[nodiscard]] float size() const { return size_; }
  void set_size(float v);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnEnable() override;
  void Update() override;
  void UpdateVisuals();

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void Set(float v, bool sendCallback);
  [[nodiscard]] int axis() const { return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1; }
  [[nodiscard]] bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  [[nodiscard]] RectTransform* container() const;
  void UpdateDrag(const PointerEventData& eventData);
  [[nodiscard]] bool MayDrag(const PointerEventData& eventData) const;

  float value_ = 0.0f;
  float size_ = 0.2f;
  Vector2 offset_;
  bool pressedOnTrack_ = false;
  Vector2 trackPressPosition_;
};

}  // namespace engine
