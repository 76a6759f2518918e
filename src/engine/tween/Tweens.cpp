/*
 * Creates tweens, ties their updates to the engine's frame and offers bulk operations over the
 * live roots. Init installs a hook on the current engine, and that hook calls Update with the
 * frame's scaled and unscaled time. The bulk operations work on a list copied from TweenManager,
 * so tweens nested in a sequence are not found by their own target.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/EngineService.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Lives inside the engine's hook: when the engine ends, the hook and the token go with it.
std::weak_ptr<int> hookToken;
// Stays true after the engine ends; together with an expired token it tells Init that old tweens
// need clearing.
bool hooked = false;
int hookId = 0;
}  // namespace

void Tweens::Init() {
  if (hooked && !hookToken.expired()) return;
  if (hooked) {
    // The engine that drove the tweens has ended.
    TweenManager::Clear();
    hooked = false;
  }
  Engine* engine = Engine::Current();
  // hooked is still false here, so a later call can try again once an engine exists.
  if (engine == nullptr) return;
  auto token = std::make_shared<int>(0);
  hookToken = token;
  hooked = true;
  hookId = engine->AddHook(FrameHook::AfterLateUpdate, [token] {
    Tweens::Update(EngineService::deltaTime(), EngineService::unscaledDeltaTime());
  });
}

void Tweens::Register(std::unique_ptr<Tween> tween) { TweenManager::Add(std::move(tween)); }

Ref<Tweener<float>> Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                    float duration) {
  auto get = [getter] { return getter().a; };
  // The color is read anew at each step and just its alpha replaced, so changes made elsewhere to
  // the other channels survive.
  auto set = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
  return To<float>(get, set, endAlpha, duration);
}

Ref<Sequence> Tweens::NewSequence() { return Add(std::make_unique<Sequence>()); }

Ref<Tween> Tweens::DelayedCall(float delay, Tween::Callback callback, TimeMode mode) {
  auto seq = NewSequence();
  // The wait is the sequence's duration, not its delay, so completing it early still runs the
  // callback. A negative delay counts as 0 and completes on the first advance.
  seq->AppendInterval(delay).OnComplete(std::move(callback)).SetUpdate(mode);
  return seq;
}

Ref<Tweener<Vector3>> Tweens::LocalScale(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  auto tween = To<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->set_localScale(v); }, end, duration);
  // The lambdas hold a bare pointer. Setting the target lets the tweener skip its start read and
  // its writes once the transform is destroyed, and lets Kill find the tween.
  tween->SetTarget(p);
  return tween;
}

Ref<Tweener<Vector3>> Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  auto tween =
      To<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->set_localPosition(v); }, end, duration);
  tween->SetTarget(p);
  return tween;
}

Ref<Tweener<Vector3>> Tweens::Move(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  auto tween = To<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->set_position(v); }, end, duration);
  tween->SetTarget(p);
  return tween;
}

int Tweens::Kill(const Object* target, KillMode mode) {
  int n = 0;
  for (Tween* t : TweenManager::Roots()) {
    // An earlier kill's callbacks may have killed this one too. A null target is refused because
    // it would match every tween without a target.
    if (t->alive() && target != nullptr && t->target() == target) {
      t->Kill(mode);
      ++n;
    }
  }
  return n;
}

int Tweens::KillAll(KillMode mode) {
  int n = 0;
  for (Tween* t : TweenManager::Roots()) {
    if (t->alive()) {
      t->Kill(mode);
      ++n;
    }
  }
  return n;
}

int Tweens::Complete(const Object* target) {
  int n = 0;
  for (Tween* t : TweenManager::Roots()) {
    // With auto-kill off a completed tween stays among the roots, so it is skipped here.
    if (t->alive() && target != nullptr && t->target() == target && !t->isComplete()) {
      t->Complete();
      ++n;
    }
  }
  return n;
}

bool Tweens::IsTweening(const Object* target) {
  for (Tween* t : TweenManager::Roots()) {
    // A tween waiting out its delay counts as playing; a paused or finished one does not.
    if (target != nullptr && t->target() == target && t->isPlaying()) return true;
  }
  return false;
}

// Includes paused and completed tweens that are still alive, and counts a sequence as one whatever
// it contains.
int Tweens::ActiveCount() { return static_cast<int>(TweenManager::Roots().size()); }

void Tweens::Update(float scaledDelta, float unscaledDelta) {
  TweenManager::Update(UpdateType::Normal, scaledDelta, unscaledDelta);
}

void Tweens::ManualUpdate(float scaledDelta, float unscaledDelta) {
  TweenManager::Update(UpdateType::Manual, scaledDelta, unscaledDelta);
}

void Tweens::Reset() {
  TweenManager::Clear();
  // A live token means its engine is the current one.
  if (!hookToken.expired() && Engine::Current() != nullptr) Engine::Current()->RemoveHook(hookId);
  // Clearing both hook variables lets the next Init install a new hook.
  hooked = false;
  hookToken.reset();
}

}  // namespace engine
