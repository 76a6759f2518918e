#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Tweens one value through a getter and a setter, from the value the getter gives when the
// tween starts (after its delay) to `end`.
template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  // Starts from `start` instead of the current value; the start value is applied at once.
  Tweener& From(T start) {
    start_ = start;
    hasStart_ = true;
    Apply(start_);
    return *this;
  }
  // Plays from the end value to the current one; the end value is applied at once.
  Tweener& From() {
    T current = getter_();
    T start = end_;
    end_ = current;
    return From(start);
  }
  // A new end value; a started tween keeps its start value.
  Tweener& ChangeEndValue(T end) {
    end_ = end;
    return *this;
  }

  [[nodiscard]] T startValue() const { return start_; }
  [[nodiscard]] T endValue() const { return end_; }

 protected:
  void Startup() override {
    if (!hasStart_ && !targetDestroyed()) start_ = getter_();
  }
  void Render(float, float to, Fire) override { Apply(TweenValue::Lerp(start_, end_, EasedProgress(to))); }

 private:
  void Apply(T value) {
    if (targetDestroyed()) return;
    setter_(value);
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  bool hasStart_ = false;
};

}  // namespace engine
