#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace melodeck {

namespace detail {
inline std::atomic<unsigned long long> nextCallbackKey{1};
}

template <class Signature>
class Callback;

// A callable with an identity: two callbacks are equal when they bind the same function to the
// same target, so a registration can be removed with an equal callback. A callback bound to a
// scene object does nothing (and returns a default value) once that object is destroyed.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  // Any other callable gets a key of its own: only copies of this callback equal it.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                               std::is_invocable_r_v<R, F&, Args...>>>
  Callback(F&& function) : call_(std::forward<F>(function)) {  // NOLINT: made from lambdas freely
    unsigned long long key = detail::nextCallbackKey++;
    std::memcpy(key_, &key, sizeof(key));
  }

  template <class C>
  static Callback Bind(C* target, R (C::*method)(Args...)) {
    Callback c;
    c.target_ = target;
    static_assert(sizeof(method) <= sizeof(c.key_));
    std::memcpy(c.key_, &method, sizeof(method));
    c.call_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    if constexpr (std::is_base_of_v<engine::Object, C>) c.life_ = static_cast<const engine::Object*>(target)->lifeToken();
    return c;
  }

  // A free function; equal to every callback of the same function.
  static Callback Static(R (*function)(Args...)) {
    Callback c;
    static_assert(sizeof(function) <= sizeof(c.key_));
    std::memcpy(c.key_, &function, sizeof(function));
    c.call_ = function;
    return c;
  }

  // A callable of its own that is skipped once `owner` is destroyed.
  static Callback Owned(std::function<R(Args...)> function, const engine::Object* owner) {
    Callback c(std::move(function));
    c.target_ = owner;
    if (owner != nullptr) c.life_ = owner->lifeToken();
    return c;
  }

  [[nodiscard]] bool targetAlive() const { return !life_ || life_->alive; }
  explicit operator bool() const { return static_cast<bool>(call_); }

  R operator()(Args... args) const {
    if (!call_ || !targetAlive()) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return call_(std::forward<Args>(args)...);
  }

  bool operator==(const Callback& o) const {
    return target_ == o.target_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0 && static_cast<bool>(call_) == static_cast<bool>(o.call_);
  }

 private:
  const void* target_ = nullptr;
  unsigned char key_[2 * sizeof(void*)] = {};
  std::function<R(Args...)> call_;
  std::shared_ptr<engine::detail::Life> life_;
};

}  // namespace melodeck
