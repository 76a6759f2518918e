#pragma once

#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Sequence;

// A timed animation: a delay, then `loops` loops of `duration` seconds each. Root tweens are
// owned by the tween manager and advanced once per frame; tweens added to a sequence are owned
// by it and follow its time. Killed tweens die at once: every Ref to them turns null.
class Tween : public Object {
 public:
  using Callback = std::function<void()>;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  ~Tween() override;

  // Settings.
  Tween& SetDelay(float seconds);
  // -1 loops forever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
  Tween& SetAutoKill(AutoKill autoKill);
  // A tween whose target is destroyed is dropped without callbacks; Tweens::Kill(target) finds it.
  Tween& SetTarget(const Object* target);
  Tween& SetUpdate(TimeMode mode, UpdateType type = UpdateType::Normal);

  // Callbacks.
  Tween& OnStart(Callback callback);
  Tween& OnPlay(Callback callback);
  Tween& OnPause(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnRewind(Callback callback);
  Tween& OnKill(Callback callback);

  // Controls of root tweens (a tween inside a sequence follows the sequence and ignores them).
  Tween& Play();
  Tween& Pause();
  Tween& TogglePause();
  Tween& PlayForward();
  Tween& PlayBackwards();
  // Back to the start (values at their start), paused; OnRewind runs when anything moved.
  void Rewind(DelayMode delay = DelayMode::Include);
  // Rewind, then play forward.
  void Restart(DelayMode delay = DelayMode::Include);
  // To `seconds` of the full duration (loops included), skipping the delay.
  void Goto(float seconds, PlayState state = PlayState::Paused);
  // To the end at once, running every callback on the way; infinite loops cannot complete.
  void Complete();
  void Kill(KillMode mode = KillMode::Kill);

  // State.
  [[nodiscard]] bool isActive() const { return alive(); }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isComplete() const { return complete_; }
  [[nodiscard]] bool isBackwards() const { return backwards_; }
  [[nodiscard]] bool isNested() const { return parent_ != nullptr; }
  [[nodiscard]] bool hasStarted() const { return startupDone_; }
  // Seconds elapsed of the full duration (loops included, delay excluded).
  [[nodiscard]] float Elapsed() const { return full_; }
  // Seconds elapsed in the current loop.
  [[nodiscard]] float ElapsedInLoop() const;
  [[nodiscard]] float ElapsedPercentage() const;
  [[nodiscard]] float ElapsedDelay() const { return delayElapsed_; }
  [[nodiscard]] float Delay() const { return delay_; }
  // One loop.
  [[nodiscard]] float Duration() const { return duration_; }
  // Every loop; infinite for endless loops.
  [[nodiscard]] float FullDuration() const;
  [[nodiscard]] int Loops() const { return loops_; }
  [[nodiscard]] int CompletedLoops() const { return completedLoops_; }
  [[nodiscard]] UpdateType updateType() const { return updateType_; }
  [[nodiscard]] TimeMode timeMode() const { return timeMode_; }
  [[nodiscard]] const Object* target() const { return target_.get(); }
  // True when a target was set and has been destroyed.
  [[nodiscard]] bool targetDestroyed() const { return hasTarget_ && !target_.alive(); }

 protected:
  // Which callbacks a move fires: none (rewinds, resets), the tween's own (Goto), or all
  // including those inserted into sequences (frame updates, Complete).
  enum class Fire { None, Own, All };

  explicit Tween(float duration);
  [[nodiscard]] float EasedProgress(float localTime) const;
  // Called once, before the first render.
  virtual void Startup() {}
  // Shows the loop-local time moving from `from` to `to` (both in 0..duration).
  virtual void Render(float from, float to, Fire fire) = 0;
  void set_duration(float seconds) { duration_ = seconds; }
  static void Invoke(const Callback& callback);

 private:
  friend class Sequence;
  friend class TweenManager;

  // Which end a zero-length tween shows.
  enum class Side { Start, End };
  // Moves to `target` of the full duration through every loop boundary on the way.
  void MoveTo(float target, Fire fire, Side side = Side::End);
  void Segment(int loop, float from, float to, Fire fire);
  [[nodiscard]] float LoopLocal(int loop, float position) const;
  // Advances a playing root tween by one frame's time.
  void Advance(float seconds);
  void Finish(Fire fire);
  void MarkKilled();

  float duration_ = 0.0f;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  float easeParam_ = kDefaultOvershoot;
  float easePeriod_ = 0.0f;
  AutoKill autoKill_;
  UpdateType updateType_ = UpdateType::Normal;
  TimeMode timeMode_ = TimeMode::Scaled;
  Ref<Object> target_;
  bool hasTarget_ = false;

  Sequence* parent_ = nullptr;
  float full_ = 0.0f;
  float delayElapsed_ = 0.0f;
  int completedLoops_ = 0;
  bool delayDone_ = false;
  bool startupDone_ = false;
  bool startFired_ = false;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool zeroAtEnd_ = false;

  Callback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onRewind_, onKill_;
};

}  // namespace engine
