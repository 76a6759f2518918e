#pragma once

namespace engine {

// A component that reports sizes to the layout: minimum, preferred and flexible per axis, with
// a priority (the highest priority that gives a value wins). Negative values mean "no value".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  [[nodiscard]] virtual float minWidth() const { return -1; }
  [[nodiscard]] virtual float preferredWidth() const { return -1; }
  [[nodiscard]] virtual float flexibleWidth() const { return -1; }
  [[nodiscard]] virtual float minHeight() const { return -1; }
  [[nodiscard]] virtual float preferredHeight() const { return -1; }
  [[nodiscard]] virtual float flexibleHeight() const { return -1; }
  [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
