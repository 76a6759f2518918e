#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

enum class WrapMode { Loop, Once };

// A frame clip: `frameCount` frames at `frameRate` frames per second. `apply` shows frame n
// on the animated object (sets its sprites, for instance) when that frame becomes current.
struct AnimationClip {
  std::string name;
  float frameRate = 12.0f;
  int frameCount = 1;
  WrapMode wrapMode = WrapMode::Loop;
  std::function<void(GameObject& object, int frame)> apply;

  // Seconds of one cycle.
  [[nodiscard]] float length() const { return frameRate > 0.0f ? static_cast<float>(frameCount) / frameRate : 0.0f; }
  // The frame shown `seconds` into the clip.
  [[nodiscard]] int FrameAt(float seconds) const;
};

}  // namespace engine
