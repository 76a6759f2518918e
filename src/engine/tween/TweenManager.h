#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tween;

// Owns the root tweens and advances them. Killed tweens are dead at once and freed after the
// update that is running (or at once when none is).
class TweenManager {
 public:
  static Tween& Add(std::unique_ptr<Tween> tween);
  // Takes a root tween out (to nest it in a sequence); null when it is not a root here.
  static std::unique_ptr<Tween> Detach(Tween* tween);
  // Advances every playing root tween of `type` by the frame time of its time mode.
  static void Update(UpdateType type, float scaledDelta, float unscaledDelta);
  // Live root tweens, in creation order.
  [[nodiscard]] static std::vector<Tween*> Roots();
  static void Collect();
  // Frees every tween without callbacks.
  static void Clear();

 private:
  struct State {
    std::vector<std::unique_ptr<Tween>> roots;
    int updating = 0;
  };
  static State& S();
};

}  // namespace engine
