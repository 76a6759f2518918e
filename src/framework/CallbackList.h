#pragma once

#include <mutex>
#include <vector>

#include "framework/Callback.h"

namespace melodeck {

// A multicast callback: handlers run synchronously in the order they were added. Adding and
// removing are safe against concurrent registration; invoking runs a snapshot taken at its start.
template <class... Args>
class CallbackList {
 public:
  using Handler = Callback<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  void Add(const Handler& handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    handlers_.push_back(handler);
  }
  // Removes the last registration equal to `handler`.
  void Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  // Replaces every handler with `handler` (none when it is empty).
  void Set(const Handler& handler) {
    std::lock_guard lock(mutex_);
    handlers_.clear();
    if (handler) handlers_.push_back(handler);
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  [[nodiscard]] size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  [[nodiscard]] bool empty() const { return size() == 0; }

  void Invoke(Args... args) const {
    std::vector<Handler> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (const auto& h : snapshot) h(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  CallbackList& operator+=(const Handler& h) {
    Add(h);
    return *this;
  }
  CallbackList& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace melodeck
