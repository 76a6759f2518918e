#pragma once

namespace melodeck {

// Lets an object refuse long presses.
class IPointerLongPressModifier {
 public:
  virtual ~IPointerLongPressModifier() = default;
  [[nodiscard]] virtual bool ShouldIgnoreLongPress() const = 0;
};

}  // namespace melodeck
