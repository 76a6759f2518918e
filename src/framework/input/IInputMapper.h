#pragma once

namespace melodeck {

class IInputContext;

// A component that adds its listeners to the input context of the InputContextComponent it is
// listed on, when that component is created.
class IInputMapper {
 public:
  virtual ~IInputMapper() = default;
  virtual void Register(IInputContext& context) = 0;
};

}  // namespace melodeck
