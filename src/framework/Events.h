#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/state/Instance.h"
#include "framework/EventListener.h"
#include "framework/EventsConfiguration.h"
#include "framework/TypeName.h"

namespace engine {
class Component;
}

namespace melodeck {

class EventListenersPack;

// The app-wide publish and subscribe bus, keyed by the exact event class named at the call.
// Main thread only.
class Events {
 public:
  template <class T>
  static void AddListener(const EventListener<T>& listener) {
    auto& slot = listenersForEachType()[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<std::vector<EventListener<T>>>();
    List<T>(slot).push_back(listener);
  }

  // Removes the last registration equal to `listener`; the class's entry goes with its last listener.
  template <class T>
  static void RemoveListener(const EventListener<T>& listener) {
    auto& map = listenersForEachType();
    auto it = map.find(std::type_index(typeid(T)));
    if (it == map.end()) {
      if (EventsConfiguration::ErrorOnRemovingNonExistentListener) {
        engine::Debug::LogError("Trying to RemoveListener of type " + TypeName<T>() + " but listener is not registered");
      }
      return;
    }
    auto& list = List<T>(it->second);
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      if (*r == listener) {
        list.erase(std::next(r).base());
        break;
      }
    }
    if (list.empty()) map.erase(it);
  }

  // Calls the listeners registered when the raise begins, in the order they were added.
  // A listener's exception leaves at once and reaches the raiser.
  template <class T>
  static void Raise(const T& e) {
    auto& map = listenersForEachType();
    auto it = map.find(std::type_index(typeid(T)));
    if (it == map.end()) return;
    std::vector<EventListener<T>> snapshot = List<T>(it->second);
    for (const auto& listener : snapshot) listener(e);
  }

  template <class T>
  [[nodiscard]] static size_t ListenerCount() {
    auto& map = listenersForEachType();
    auto it = map.find(std::type_index(typeid(T)));
    return it == map.end() ? 0 : List<T>(it->second).size();
  }

  // A new listener pack on the scene object of `component`.
  static EventListenersPack& AddListenersPack(engine::Component& component);

  // Drops every listener (tests only; the app never clears the bus).
  static void ClearForTests() { listenersForEachType().clear(); }

  // The listeners by event class; the application object and test fixtures own theirs.
  struct State {
    std::unordered_map<std::type_index, std::shared_ptr<void>> listeners;
  };
  using Scope = engine::Instance<State>::Scope;

 private:
  using Map = std::unordered_map<std::type_index, std::shared_ptr<void>>;
  static Map& listenersForEachType() { return engine::Instance<State>::Get().listeners; }
  template <class T>
  static std::vector<EventListener<T>>& List(const std::shared_ptr<void>& slot) {
    return *static_cast<std::vector<EventListener<T>>*>(slot.get());
  }
};

}  // namespace melodeck
