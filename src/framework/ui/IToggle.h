#pragma once

namespace melodeck {

// An on/off control of an AwesomeToggleGroup.
class IToggle {
 public:
  virtual ~IToggle() = default;
  [[nodiscard]] virtual bool isOn() const = 0;
  virtual void set_isOn(bool value) = 0;
};

}  // namespace melodeck
