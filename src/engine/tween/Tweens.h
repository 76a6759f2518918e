#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

// The tween library's entry points: creation, control by target and the per-frame advance.
// Normal tweens advance once per frame after LateUpdate by EngineService's scaled or unscaled
// frame time; manual ones by ManualUpdate. Tweens whose target was destroyed are dropped.
class Tweens {
 public:
  static inline Ease defaultEase = Ease::OutQuad;
  static inline AutoKill defaultAutoKill = AutoKill::On;

  // Hooks the advance into the running engine. Safe to call any number of times; creating a
  // tween calls it too. Tweens left over from an engine that has ended are dropped.
  static void Init();

  template <class T>
  static Ref<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, T end,
                            float duration) {
    return Add(std::make_unique<Tweener<T>>(std::move(getter), std::move(setter), end, duration));
  }
  // Tweens only the alpha of a colour, leaving r, g, b as the getter gives them at each step.
  static Ref<Tweener<float>> ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                     float duration);
  static Ref<Sequence> NewSequence();
  // Runs `callback` after `delay` seconds (a tween without values).
  static Ref<Tween> DelayedCall(float delay, Tween::Callback callback, TimeMode mode = TimeMode::Scaled);

  // Transform tweens, with the transform as target.
  static Ref<Tweener<Vector3>> LocalScale(Transform& transform, Vector3 end, float duration);
  static Ref<Tweener<Vector3>> LocalMove(Transform& transform, Vector3 end, float duration);
  static Ref<Tweener<Vector3>> Move(Transform& transform, Vector3 end, float duration);

  // Root tweens of a target: kill (optionally completing first), complete, query.
  static int Kill(const Object* target, KillMode mode = KillMode::Kill);
  static int KillAll(KillMode mode = KillMode::Kill);
  static int Complete(const Object* target);
  [[nodiscard]] static bool IsTweening(const Object* target);
  [[nodiscard]] static int ActiveCount();

  // One frame for every normal tween (the engine hook calls this).
  static void Update(float scaledDelta, float unscaledDelta);
  // One step for every manual tween.
  static void ManualUpdate(float scaledDelta, float unscaledDelta);
  // Drops every tween without callbacks and forgets the engine hook.
  static void Reset();

 private:
  template <class T>
  static Ref<T> Add(std::unique_ptr<T> tween) {
    Init();
    T* raw = tween.get();
    Register(std::move(tween));
    return Ref<T>(raw);
  }
  static void Register(std::unique_ptr<Tween> tween);
};

}  // namespace engine
