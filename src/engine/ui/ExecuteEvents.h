/*
 * Delivers a UI event to components by looking for a handler interface with dynamic_cast. A caller
 * passes one of the static functions below, such as Select; its first parameter fixes the
 * interface type T, and the function calls the matching method. Functions for pointer and axis
 * events first check that the data has the right type. The hierarchy versions repeat the
 * single-object versions from a start object upwards.
 */
#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends UI events to the handlers on one object, or to the first object up its parents that
// handles them. Only enabled components of active objects receive events.
class ExecuteEvents {
 public:
  // T is deduced from the function passed: Execute(object, data, ExecuteEvents::Deselect) looks
  // for IDeselectHandler without naming it.
  template <class T>
  using EventFunction = void (*)(T& handler, BaseEventData& data);

  // Calls `function` on every handler of type T on `target`. True when there was one.
  template <class T>
  static bool Execute(GameObject* target, BaseEventData& data, EventFunction<T> function) {
    if (target == nullptr || !target->alive()) return false;
    // Collected before any call, because a handler may add or destroy components and so disturb
    // the object's component list.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
      // The cast goes sideways from Component to an unrelated interface, which only dynamic_cast
      // can do.
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
      Component* c = ref.get();
      // An earlier handler may have destroyed this one. Whether it is still enabled is not checked
      // again.
      if (c == nullptr) continue;
      try {
        function(*dynamic_cast<T*>(c), data);
      } catch (...) {
        // An exception is logged against its component and does not keep the remaining handlers
        // from running.
        Debug::LogException(std::current_exception(), c);
      }
    }
    // Tells whether handlers were found, not whether they succeeded: one that threw still counts.
    return !handlers.empty();
  }

  // Executes on `root` or the first parent that handles T; returns the object that handled it.
  template <class T>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<T> function) {
    for (GameObject* o = root; o != nullptr; o = Parent(o)) {
      // The climb goes on only when no handler was found, so no event code has run on the object
      // whose parent is read next.
      if (Execute<T>(o, data, function)) return o;
    }
    return nullptr;
  }

  // Applies the same test as Execute without calling anything, so both agree on what counts as a
  // handler.
  template <class T>
  [[nodiscard]] static bool CanHandleEvent(GameObject* object) {
    if (object == nullptr || !object->alive()) return false;
    for (const auto& c : object->components()) {
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get()) != nullptr) return true;
    }
    return false;
  }

  // The first object from `root` up its parents with a handler of type T.
  template <class T>
  [[nodiscard]] static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o != nullptr; o = Parent(o)) {
      if (CanHandleEvent<T>(o)) return o;
    }
    return nullptr;
  }

  // Data of the wrong type throws. When called through Execute, the exception is caught and logged
  // there, and the handler method is not reached.
  template <class TData>
  static TData& ValidateEventData(BaseEventData& data) {
    auto* typed = dynamic_cast<TData*>(&data);
    if (typed == nullptr) throw std::invalid_argument("Invalid type of event data for this event");
    return *typed;
  }

  static void PointerEnter(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(ValidateEventData<PointerEventData>(d)); }
  static void PointerExit(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(ValidateEventData<PointerEventData>(d)); }
  static void PointerDown(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(ValidateEventData<PointerEventData>(d)); }
  static void PointerUp(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(ValidateEventData<PointerEventData>(d)); }
  static void PointerClick(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(ValidateEventData<PointerEventData>(d)); }
  static void InitializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
    h.OnInitializePotentialDrag(ValidateEventData<PointerEventData>(d));
  }
  static void BeginDrag(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(ValidateEventData<PointerEventData>(d)); }
  static void Drag(IDragHandler& h, BaseEventData& d) { h.OnDrag(ValidateEventData<PointerEventData>(d)); }
  static void EndDrag(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(ValidateEventData<PointerEventData>(d)); }
  static void Drop(IDropHandler& h, BaseEventData& d) { h.OnDrop(ValidateEventData<PointerEventData>(d)); }
  static void Scroll(IScrollHandler& h, BaseEventData& d) { h.OnScroll(ValidateEventData<PointerEventData>(d)); }
  // Update, select, deselect, submit and cancel handlers take the base data, so there is nothing
  // to check.
  static void UpdateSelected(IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }
  static void Select(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
  static void Deselect(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }
  // Navigation moves need AxisEventData; pointer data is rejected here.
  static void Move(IMoveHandler& h, BaseEventData& d) { h.OnMove(ValidateEventData<AxisEventData>(d)); }
  static void Submit(ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }
  static void Cancel(ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }
  static void PointerLongPress(IPointerLongPressHandler& h, BaseEventData& d) {
    h.OnPointerLongPress(ValidateEventData<PointerEventData>(d));
  }

 private:
  // Null at the top of the hierarchy, which ends the upward loops.
  static GameObject* Parent(GameObject* o) {
    Transform* p = o->transform().parent();
    return p ? &p->gameObject() : nullptr;
  }
};

}  // namespace engine
