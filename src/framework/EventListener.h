#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace melodeck {

namespace detail {
inline std::atomic<unsigned long long> nextListenerKey{1};
}

// One listener of event class T: a function bound to a target. Two listeners are equal when
// they bind the same function to the same target. A listener bound to a scene object is
// never called once that object is destroyed.
template <class T>
class EventListener {
 public:
  EventListener() = default;

  // A member function of `target`.
  template <class C>
  static EventListener Bind(C* target, void (C::*method)(const T&)) {
    EventListener l;
    l.target_ = target;
    static_assert(sizeof(method) <= sizeof(l.key_));
    std::memcpy(l.key_, &method, sizeof(method));
    l.call_ = [target, method](const T& e) { (target->*method)(e); };
    if constexpr (std::is_base_of_v<engine::Object, C>) l.life_ = static_cast<engine::Object*>(target)->lifeToken();
    return l;
  }

  // A function of its own, equal only to copies of this listener. When `owner` is given, the
  // listener is skipped once that object is destroyed.
  static EventListener Make(std::function<void(const T&)> function, const engine::Object* owner = nullptr) {
    EventListener l;
    l.target_ = owner;
    unsigned long long key = detail::nextListenerKey++;
    std::memcpy(l.key_, &key, sizeof(key));
    l.call_ = std::move(function);
    if (owner != nullptr) l.life_ = owner->lifeToken();
    return l;
  }

  [[nodiscard]] bool targetAlive() const { return !life_ || life_->alive; }
  void operator()(const T& e) const {
    if (call_ && targetAlive()) call_(e);
  }
  bool operator==(const EventListener& o) const {
    return target_ == o.target_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0;
  }

 private:
  const void* target_ = nullptr;
  unsigned char key_[2 * sizeof(void*)] = {};
  std::function<void(const T&)> call_;
  std::shared_ptr<engine::detail::Life> life_;
};

}  // namespace melodeck
