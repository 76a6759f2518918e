/*
 * Holds the root tweens in one static list and advances them pass by pass. Slots are not removed
 * while Update runs: killed tweens and slots emptied by Detach stay until Collect sweeps them,
 * which keeps the loop's indexes valid.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {

TweenManager::State& TweenManager::S() {
  static State s;
  return s;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
  Tween& t = *tween;
  S().roots.push_back(std::move(tween));
  return t;
}

std::unique_ptr<Tween> TweenManager::Detach(Tween* tween) {
  for (auto& slot : S().roots) {
    if (slot.get() == tween) return std::move(slot);
  }
  return nullptr;
}

void TweenManager::Update(UpdateType type, float scaledDelta, float unscaledDelta) {
  auto& s = S();
  // A counter rather than a flag, so an update started from a callback does not free tweens the
  // outer pass still uses.
  ++s.updating;
  // Tweens created during this pass are first advanced by the next one.
  const size_t count = s.roots.size();
  for (size_t i = 0; i < count && i < s.roots.size(); ++i) {
    // The raw pointer stays valid even if a callback adds a tween and the vector reallocates.
    Tween* t = s.roots[i].get();
    if (t == nullptr || !t->alive() || t->updateType() != type) continue;
    if (t->targetDestroyed()) {
      t->MarkKilled();
      continue;
    }
    if (!t->isPlaying()) continue;
    t->Advance(t->timeMode() == TimeMode::Scaled ? scaledDelta : unscaledDelta);
  }
  --s.updating;
  Collect();
}

std::vector<Tween*> TweenManager::Roots() {
  std::vector<Tween*> out;
  for (auto& slot : S().roots) {
    if (slot && slot->alive()) out.push_back(slot.get());
  }
  return out;
}

void TweenManager::Collect() {
  auto& s = S();
  if (s.updating > 0) return;
  // Freeing may run destructors that kill more; move the dead out first.
  std::vector<std::unique_ptr<Tween>> dead;
  for (auto& slot : s.roots) {
    if (slot && !slot->alive()) dead.push_back(std::move(slot));
  }
  std::erase_if(s.roots, [](const std::unique_ptr<Tween>& p) { return p == nullptr; });
}

void TweenManager::Clear() {
  for (auto& t : S().roots) {
    if (t) t->MarkKilled();
  }
  // During an update this does nothing, and the running pass frees the tweens when it ends.
  Collect();
}

}  // namespace engine
