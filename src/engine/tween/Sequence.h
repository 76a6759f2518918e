#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks. Added tweens move into the sequence, which
// then owns them and plays them at their place in its time (their delays included); they can no
// longer be controlled alone. Items are added before the sequence first starts.
class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  // At the end of the timeline.
  Sequence& Append(const Ref<Tween>& tween);
  // At the start, shifting everything else later.
  Sequence& Prepend(const Ref<Tween>& tween);
  // At the start time of the item added last.
  Sequence& Join(const Ref<Tween>& tween);
  Sequence& Insert(float at, const Ref<Tween>& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& JoinCallback(Callback callback);
  Sequence& InsertCallback(float at, Callback callback);

  [[nodiscard]] size_t itemCount() const { return items_.size(); }

 protected:
  void Render(float from, float to, Fire fire) override;

 private:
  friend class Tween;

  struct Item {
    std::unique_ptr<Tween> tween;
    Callback callback;
    float start = 0.0f;
  };

  std::unique_ptr<Tween> Adopt(const Ref<Tween>& tween);
  [[nodiscard]] bool Locked(const char* operation) const;
  void Place(Item item);
  void Shift(float seconds);
  void Move(float from, float to, Fire fire);
  void KillChildren();

  std::vector<Item> items_;
  float lastStart_ = 0.0f;
  float local_ = 0.0f;
  bool zeroFired_ = false;
};

}  // namespace engine
