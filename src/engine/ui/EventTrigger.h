/*
 * Declares a component that implements nearly the whole family of UI handler interfaces and
 * forwards each call to a list of callbacks keyed by event type. Listeners are added through
 * AddListener or by editing the public entry list, and the private Execute finds them when an
 * event arrives.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Receives every UI event and calls the callbacks of the entries for that event type, in
// entry order, with the event's data.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  // One event type with its callbacks. Several entries may share a type.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    // Takes the data by reference, so changes a callback makes are seen by later callbacks and by
    // the sender.
    UIEvent<BaseEventData&> callback;
  };

  // Work here starts from events, so the component turns its update flag off.
  EventTrigger() { receivesUpdates_ = false; }
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<EventTrigger>(*this); }

  // Entries run in this order, so their position matters when callbacks depend on each other.
  std::vector<Entry> triggers;
  // Appends an entry for `type` whose callback list holds `callback`.
  void AddListener(EventTriggerType type, std::function<void(BaseEventData&)> callback);

  // Implementing a handler counts as handling the event, even with no entry for it.
  // ExecuteEvents::ExecuteHierarchy therefore stops at an object with an enabled trigger, and its
  // parents do not get the event.
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDrop(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  // Handlers that take BaseEventData can be defined here; those for pointer and axis data need the
  // full derived types to convert, which the source file includes.
  void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
  void OnMove(AxisEventData& e) override;
  void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

 private:
  void Execute(EventTriggerType id, BaseEventData& data);
};

}  // namespace engine
