#pragma once

namespace engine {

// A component that sets rectangles during the layout pass: its children's (a layout group) or
// its own (a self controller such as a content size fitter, run before the groups).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  [[nodiscard]] virtual bool isSelfController() const { return false; }
};

}  // namespace engine
