#pragma once

#include <functional>
#include <map>
#include <vector>

namespace engine {

// A multicast callback of a UI control (a click, a value change). Listeners are called in the
// order they were added; a copy of a control starts without listeners.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }
  UIEvent(UIEvent&&) noexcept = default;
  UIEvent& operator=(UIEvent&&) noexcept = default;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  void RemoveListener(int id) { listeners_.erase(id); }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    std::vector<Listener> calls;
    calls.reserve(listeners_.size());
    for (const auto& [id, l] : listeners_) calls.push_back(l);
    for (auto& call : calls) call(args...);
  }

 private:
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
