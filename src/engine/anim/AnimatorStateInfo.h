#pragma once

#include <string>

namespace engine {

// Where an animator stands in its current state.
struct AnimatorStateInfo {
  std::string name;
  // Cycles of the state's clip played so far: 0 on entry, 1 after one cycle, and on.
  float normalizedTime = 0.0f;
  // Seconds of one cycle.
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = true;

  [[nodiscard]] bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
