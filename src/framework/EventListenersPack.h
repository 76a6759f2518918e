#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "framework/Events.h"

namespace melodeck {

// Ties bus listeners to a scene object: every listener added through the pack is removed, in
// add order, when the object is destroyed.
class EventListenersPack : public engine::Component {
 public:
  EventListenersPack() { receivesUpdates_ = false; }

  template <class T>
  EventListenersPack& AddListener(const EventListener<T>& listener) {
    Events::AddListener<T>(listener);
    removeAllListeners.push_back([listener] { Events::RemoveListener<T>(listener); });
    return *this;
  }
  template <class T, class C>
  EventListenersPack& AddListener(C* target, void (C::*method)(const T&)) {
    return AddListener<T>(EventListener<T>::Bind(target, method));
  }

  // Runs every removal once; a second run removes nothing.
  void RemoveAllListeners();

  void OnDestroy() override { RemoveAllListeners(); }

  std::vector<std::function<void()>> removeAllListeners;
};

}  // namespace melodeck
