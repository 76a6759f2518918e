#pragma once

namespace engine {

// An object whose layout-ignorer says so is left out by the layout groups above it.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
