/*
 * Builds a timeline of tweens and callbacks and replays it as the sequence's own loop time moves.
 * The building methods check Locked, take a tween out of the manager through Adopt and store it
 * with Place, which keeps items_ sorted by start time. During playback the base class calls Render
 * for a stretch of one loop, and Move turns that stretch into MoveTo calls on the children and
 * into callback invocations.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
float Span(const Tween& t) { return t.Delay() + t.FullDuration(); }
}  // namespace

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

Sequence::~Sequence() = default;

bool Sequence::Locked(const char* operation) const {
  if (!hasStarted() && alive()) return false;
  Debug::LogError(std::string("Sequence.") + operation + ": items can only be added before the sequence starts");
  return true;
}

std::unique_ptr<Tween> Sequence::Adopt(const Ref<Tween>& ref) {
  Tween* t = ref.get();
  if (t == nullptr) {
    Debug::LogError("Sequence: cannot add a null or killed tween");
    return nullptr;
  }
  if (t == this || t->parent_ != nullptr || t->hasStarted()) {
    Debug::LogError("Sequence: a tween can be added once, to one sequence, before it starts");
    return nullptr;
  }
  // Ownership changes hands after the checks above, so a tween they refuse stays with its owner.
  auto owned = TweenManager::Detach(t);
  if (!owned) {
    Debug::LogError("Sequence: the tween is not a root tween");
    return nullptr;
  }
  if (t->loops_ < 0) {
    Debug::LogWarning("Sequence: a nested tween cannot loop forever; it plays once");
    t->loops_ = 1;
  }
  t->parent_ = this;
  t->playing_ = false;
  return owned;
}

// The child's span is read once, here, so its delay and loops have to be set before it is added.
void Sequence::Place(Item item) {
  float end = item.start + (item.tween ? Span(*item.tween) : 0.0f);
  set_duration(std::max(Duration(), end));
  lastStart_ = item.start;
  // upper_bound places an item after those with the same start, so forward play visits them in the
  // order they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](float s, const Item& i) { return s < i.start; });
  items_.insert(at, std::move(item));
}

void Sequence::Shift(float seconds) {
  for (auto& item : items_) item.start += seconds;
  set_duration(Duration() + seconds);
}

Sequence& Sequence::Append(const Ref<Tween>& tween) {
  if (Locked("Append")) return *this;
  if (auto owned = Adopt(tween)) Place({std::move(owned), nullptr, Duration()});
  return *this;
}

Sequence& Sequence::Prepend(const Ref<Tween>& tween) {
  if (Locked("Prepend")) return *this;
  if (auto owned = Adopt(tween)) {
    // Prepending 1.5 s to a 2 s timeline first moves its items 1.5 s later and stretches it to 3.5
    // s, so Place finds the room already made.
    Shift(Span(*owned));
    Place({std::move(owned), nullptr, 0.0f});
  }
  return *this;
}

Sequence& Sequence::Join(const Ref<Tween>& tween) {
  if (Locked("Join")) return *this;
  if (auto owned = Adopt(tween)) Place({std::move(owned), nullptr, lastStart_});
  return *this;
}

Sequence& Sequence::Insert(float at, const Ref<Tween>& tween) {
  if (Locked("Insert")) return *this;
  if (auto owned = Adopt(tween)) Place({std::move(owned), nullptr, std::max(0.0f, at)});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (Locked("AppendInterval")) return *this;
  // A Join after the interval starts together with it: on a 2 s timeline, a 1 s interval leaves
  // Join at 2 and Append at 3.
  lastStart_ = Duration();
  set_duration(Duration() + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Locked("PrependInterval")) return *this;
  Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (Locked("AppendCallback")) return *this;
  Place({nullptr, std::move(callback), Duration()});
  return *this;
}

Sequence& Sequence::JoinCallback(Callback callback) {
  if (Locked("JoinCallback")) return *this;
  Place({nullptr, std::move(callback), lastStart_});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
  if (Locked("InsertCallback")) return *this;
  Place({nullptr, std::move(callback), std::max(0.0f, at)});
  return *this;
}

void Sequence::Render(float from, float to, Fire fire) {
  // Entering a restarted loop: put every item back where the loop begins, silently.
  if (local_ != from) Move(local_, from, Fire::None);
  if (!alive()) return;
  Move(from, to, fire);
  local_ = to;
}

void Sequence::Move(float a, float b, Fire fire) {
  const bool forward = b >= a;
  const Fire childFire = fire;
  auto visit = [&](Item& item) {
    if (!item.tween) {
      if (fire != Fire::All) return;
      const float c = item.start;
      // Forward steps exclude their start and include their end, so a callback at 1.0 fires on 0.9
      // to 1.0 but not again on 1.0 to 1.1. That would miss a callback at 0, hence the extra case,
      // which zeroFired_ limits to one firing.
      bool crossed = forward ? ((a < c && c <= b) || (c == 0.0f && a == 0.0f && !zeroFired_)) : (b <= c && c < a);
      if (!crossed) return;
      if (c == 0.0f) zeroFired_ = true;
      Invoke(item.callback);
      return;
    }
    Tween& t = *item.tween;
    if (t.targetDestroyed()) return;
    const float begin = item.start + t.Delay();
    if (b < begin) {
      // A child not reached yet is left alone, because moving it would run its Startup and read
      // its start value too early.
      if (t.hasStarted()) t.MoveTo(0.0f, childFire, Side::Start);
      return;
    }
    t.MoveTo(std::min(b - begin, t.FullDuration()), childFire, Side::End);
  };
  if (forward) {
    for (size_t i = 0; i < items_.size() && alive(); ++i) visit(items_[i]);
  } else {
    // Reverse order lets the earliest of several children that animate the same value write last.
    for (size_t i = items_.size(); i-- > 0 && alive();) visit(items_[i]);
  }
  if (fire == Fire::None && b <= 0.0f) zeroFired_ = false;
}

void Sequence::KillChildren() {
  for (auto& item : items_) {
    if (item.tween) item.tween->MarkKilled();
  }
}

}  // namespace engine
