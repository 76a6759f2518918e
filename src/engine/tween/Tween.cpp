/*
 * Turns elapsed time into rendered values and callbacks. Advance uses up the delay and passes the
 * rest to MoveTo, which Goto, Complete, Rewind and Restart also use. MoveTo cuts a jump at the
 * loop boundaries, has the subclass render each piece, and hands over to Finish at the end. full_
 * holds the time across all loops without the delay. User callbacks may kill the tween midway, so
 * alive() is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The defaults are read at construction, so changing them later leaves existing tweens as they
// are.
Tween::Tween(float duration)
    : duration_(std::max(0.0f, duration)), ease_(Tweens::defaultEase), autoKill_(Tweens::defaultAutoKill) {}

Tween::~Tween() = default;

void Tween::Invoke(const Callback& callback) {
  if (!callback) return;
  // An exception stops here and is logged, so it cannot cut short the MoveTo or the update pass
  // that ran the callback.
  try {
    callback();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease;
  easeParam_ = overshootOrAmplitude;
  easePeriod_ = period;
  return *this;
}

Tween& Tween::SetAutoKill(AutoKill autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  target_ = Ref<Object>(const_cast<Object*>(target));
  // Kept apart from target_ so that targetDestroyed() can tell a target that died from one that
  // was not set.
  hasTarget_ = target != nullptr;
  return *this;
}

Tween& Tween::SetUpdate(TimeMode mode, UpdateType type) {
  timeMode_ = mode;
  updateType_ = type;
  return *this;
}

Tween& Tween::OnStart(Callback c) { onStart_ = std::move(c); return *this; }
Tween& Tween::OnPlay(Callback c) { onPlay_ = std::move(c); return *this; }
Tween& Tween::OnPause(Callback c) { onPause_ = std::move(c); return *this; }
Tween& Tween::OnUpdate(Callback c) { onUpdate_ = std::move(c); return *this; }
Tween& Tween::OnStepComplete(Callback c) { onStepComplete_ = std::move(c); return *this; }
Tween& Tween::OnComplete(Callback c) { onComplete_ = std::move(c); return *this; }
Tween& Tween::OnRewind(Callback c) { onRewind_ = std::move(c); return *this; }
Tween& Tween::OnKill(Callback c) { onKill_ = std::move(c); return *this; }

float Tween::FullDuration() const { return loops_ < 0 ? kInfinity : duration_ * static_cast<float>(loops_); }

float Tween::ElapsedInLoop() const {
  if (duration_ <= 0.0f) return 0.0f;
  // Without this a finished tween would read 0: two loops of 1 s give 2 - 2 * 1.
  if (complete_) return duration_;
  return full_ - static_cast<float>(completedLoops_) * duration_;
}

float Tween::ElapsedPercentage() const {
  float total = FullDuration();
  // An endless tween reports the fraction of its current loop: with 2 s loops, 5 s elapsed gives
  // 0.5.
  if (std::isinf(total)) return duration_ > 0.0f ? ElapsedInLoop() / duration_ : 0.0f;
  return total > 0.0f ? full_ / total : (complete_ ? 1.0f : 0.0f);
}

float Tween::EasedProgress(float localTime) const {
  // A zero-length tween has no fraction to compute, so zeroAtEnd_ selects its start or its end.
  float t = duration_ > 0.0f ? std::clamp(localTime / duration_, 0.0f, 1.0f) : (zeroAtEnd_ ? 1.0f : 0.0f);
  return Evaluate(ease_, t, easeParam_, easePeriod_);
}

Tween& Tween::Play() {
  if (parent_ != nullptr || !alive()) return *this;
  if (complete_ && !backwards_) return *this;
  if (!playing_) {
    playing_ = true;
    Invoke(onPlay_);
  }
  return *this;
}

Tween& Tween::Pause() {
  if (parent_ != nullptr || !alive()) return *this;
  if (playing_) {
    playing_ = false;
    Invoke(onPause_);
  }
  return *this;
}

Tween& Tween::TogglePause() { return playing_ ? Pause() : Play(); }

Tween& Tween::PlayForward() {
  if (parent_ != nullptr) return *this;
  backwards_ = false;
  return Play();
}

Tween& Tween::PlayBackwards() {
  if (parent_ != nullptr) return *this;
  backwards_ = true;
  // At time 0 there is nothing to play back. Past it, even a completed tween can run backwards,
  // which is why complete_ is not tested.
  if (full_ <= 0.0f) return *this;
  if (!playing_) {
    playing_ = true;
    Invoke(onPlay_);
  }
  return *this;
}

void Tween::Rewind(DelayMode delay) {
  if (parent_ != nullptr || !alive()) return;
  // Recorded before MoveTo resets full_, since it decides whether OnRewind runs.
  bool moved = full_ > 0.0f || complete_;
  complete_ = false;
  // An unstarted tween skips this, because MoveTo would run Startup and fix its start value too
  // soon.
  if (startupDone_) MoveTo(0.0f, Fire::None, Side::Start);
  if (!alive()) return;
  complete_ = false;
  completedLoops_ = 0;
  if (delay == DelayMode::Include) {
    delayElapsed_ = 0.0f;
    delayDone_ = false;
  }
  playing_ = false;
  if (moved) Invoke(onRewind_);
}

void Tween::Restart(DelayMode delay) {
  if (parent_ != nullptr || !alive()) return;
  complete_ = false;
  if (startupDone_) MoveTo(0.0f, Fire::None, Side::Start);
  if (!alive()) return;
  complete_ = false;
  completedLoops_ = 0;
  if (delay == DelayMode::Include) {
    delayElapsed_ = 0.0f;
    delayDone_ = delay_ <= 0.0f;
  }
  backwards_ = false;
  // Cleared so that Play fires OnPlay even if the tween was already playing. OnStart does not run
  // a second time, as startFired_ stays set.
  playing_ = false;
  Play();
}

void Tween::Goto(float seconds, PlayState state) {
  if (parent_ != nullptr || !alive()) return;
  delayDone_ = true;
  delayElapsed_ = delay_;
  if (seconds < FullDuration()) complete_ = false;
  // Fire::Own runs the update, step and completion callbacks but neither OnStart nor callbacks
  // placed in a sequence.
  MoveTo(seconds, Fire::Own);
  if (!alive()) return;
  if (state == PlayState::Playing) {
    Play();
  } else {
    playing_ = false;
  }
}

void Tween::Complete() {
  if (parent_ != nullptr || !alive() || complete_ || loops_ < 0) return;
  delayDone_ = true;
  delayElapsed_ = delay_;
  backwards_ = false;
  MoveTo(FullDuration(), Fire::All);
}

void Tween::Kill(KillMode mode) {
  if (parent_ != nullptr || !alive()) return;
  if (mode == KillMode::CompleteFirst) Complete();
  // Completing may already have killed the tween through auto-kill; going on would kill it twice.
  if (!alive()) return;
  // Moved to a local because the callback may trigger a Collect that frees this tween while the
  // callback is still running.
  auto onKill = std::move(onKill_);
  MarkKilled();
  Invoke(onKill);
}

void Tween::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  MarkDead();
  if (auto* seq = dynamic_cast<Sequence*>(this)) seq->KillChildren();
}

float Tween::LoopLocal(int loop, float position) const {
  // Odd yoyo loops run mirrored: with a 2 s duration, position 0.5 of loop 1 shows local time 1.5.
  return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - position : position;
}

void Tween::Segment(int loop, float from, float to, Fire fire) {
  Render(LoopLocal(loop, from), LoopLocal(loop, to), fire);
}

// With three 1 s loops, going from 0.8 to 2.3 renders loop 0 from 0.8 to 1, loop 1 from 0 to 1 and
// loop 2 from 0 to 0.3. OnStepComplete runs after the first two pieces, and OnUpdate once at the
// end.
void Tween::MoveTo(float target, Fire fire, Side side) {
  const float total = FullDuration();
  target = std::clamp(target, 0.0f, total);
  const bool first = !startupDone_;
  if (first) {
    startupDone_ = true;
    Startup();
  }
  if (fire == Fire::All && !startFired_) {
    startFired_ = true;
    Invoke(onStart_);
    if (!alive()) return;
  }
  const float from = full_;
  const bool zeroAtEnd = side == Side::End;
  // A move to the same time renders nothing, except on the first move, which must show the
  // starting value, or when a zero-length tween switches ends.
  if (!first && target == from && (duration_ > 0.0f || zeroAtEnd_ == zeroAtEnd)) {
    if (target >= total && !complete_ && (duration_ > 0.0f || zeroAtEnd)) Finish(fire);
    return;
  }

  if (duration_ <= 0.0f) {
    zeroAtEnd_ = zeroAtEnd;
    Segment(0, 0.0f, 0.0f, fire);
    full_ = target;
  } else {
    auto split = [&](float full) {
      // A time on a boundary belongs to the next loop, so 2.0 with 1 s loops is loop 2 at 0. The
      // very end has no next loop and maps to the last one at its full duration.
      if (full >= total) return std::pair<int, float>(loops_ - 1, duration_);
      int k = static_cast<int>(std::floor(full / duration_));
      return std::pair<int, float>(k, full - static_cast<float>(k) * duration_);
    };
    auto [k0, p0] = split(from);
    auto [k1, p1] = split(target);
    if (target >= from) {
      for (int k = k0; k <= k1; ++k) {
        float a = k == k0 ? p0 : 0.0f;
        float b = k == k1 ? p1 : duration_;
        Segment(k, a, b, fire);
        if (!alive()) return;
        // Updated before the callback, so OnStepComplete sees the time just reached.
        full_ = static_cast<float>(k) * duration_ + b;
        if (k < k1) {
          completedLoops_ = k + 1;
          if (fire != Fire::None) Invoke(onStepComplete_);
          if (!alive()) return;
        }
      }
    } else {
      // Earlier loops are entered at their end: 1.2 to 0.7 renders loop 1 from 0.2 to 0, then loop
      // 0 from 1 to 0.7. No step callbacks run on the way back.
      for (int k = k0; k >= k1; --k) {
        float a = k == k0 ? p0 : duration_;
        float b = k == k1 ? p1 : 0.0f;
        Segment(k, a, b, fire);
        if (!alive()) return;
        full_ = static_cast<float>(k) * duration_ + b;
        completedLoops_ = k;
      }
    }
    // Drops the rounding of the loop arithmetic, so the equality test above works on a repeated
    // target.
    full_ = target;
  }

  if (target < total) complete_ = false;
  if (fire != Fire::None) Invoke(onUpdate_);
  if (!alive()) return;
  // For a zero-length tween time 0 is also the total, so it finishes only when shown at its end.
  if (target >= total && !complete_ && (duration_ > 0.0f || zeroAtEnd)) Finish(fire);
}

void Tween::Finish(Fire fire) {
  complete_ = true;
  completedLoops_ = loops_;
  if (fire != Fire::None) {
    Invoke(onStepComplete_);
    // The callback may have rewound or restarted the tween, which then must not complete or be
    // auto-killed.
    if (!alive() || !complete_) return;
    Invoke(onComplete_);
    if (!alive() || !complete_) return;
  }
  // A nested tween stays alive after finishing, since its sequence may loop or rewind and play it
  // again.
  if (parent_ == nullptr) {
    playing_ = false;
    if (autoKill_ == AutoKill::On) Kill();
  }
}

void Tween::Advance(float seconds) {
  // A zero step still goes through before startup, so the first frame can render the start.
  if (seconds <= 0.0f && startupDone_) return;
  if (backwards_) {
    MoveTo(full_ - seconds, Fire::All);
    if (alive() && full_ <= 0.0f && playing_) {
      playing_ = false;
      Invoke(onRewind_);
    }
    return;
  }
  if (!delayDone_) {
    delayElapsed_ += seconds;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay is carried over: a 0.5 s delay with 0.4 s elapsed and a 0.2 s step
    // moves the tween by 0.1 s.
    seconds = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    delayDone_ = true;
  }
  MoveTo(full_ + seconds, Fire::All);
}

}  // namespace engine
