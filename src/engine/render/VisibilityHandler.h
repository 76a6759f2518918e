#pragma once

namespace engine {

// Mixed into components that want to hear when a renderer on their object starts or stops
// being drawn by any camera (checked once per frame, after every camera has rendered).
class VisibilityHandler {
 public:
  virtual ~VisibilityHandler() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

}  // namespace engine
