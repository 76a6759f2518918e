/*
 * Gives the UI tests a running engine with a canvas, an event system and input they can script. A
 * test changes the fake input, or calls a mouse helper that does so, and a step then lets the
 * engine read it, so presses reach the controls by way of the event system rather than by direct
 * calls. The recording graphic notes the events that arrive. Pointers handed out by the fixture
 * are borrowed and must not be used after it is gone.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "support/FakeEngineService.h"
#include "support/TestEnvironment.h"

namespace ui_test {

// The fake service with named axes and buttons as well (navigation reads them).
class UIFakeInput : public testing_support::FakeEngineService {
 public:
  // The transparent comparator lets a string_view be looked up without building a string. A value
  // set here stays until the test changes it.
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> buttonsDown;
  // No smoothing: both calls return the value as it was set, and an axis that isn't in the map
  // reads as 0.
  float GetAxis(std::string_view n) const override { return GetAxisRaw(n); }
  float GetAxisRaw(std::string_view n) const override {
    auto it = axes.find(n);
    return it == axes.end() ? 0.0f : it->second;
  }
  bool GetButtonDown(std::string_view n) const override { return buttonsDown.contains(n); }
};

// A headless engine at 1280x800 with a fake EngineService, an event system with the standard
// module and one overlay canvas. Frames advance the fake clock by 1/60 s.
class UIFixture {
 public:
  UIFixture() {
    auto fake = std::make_unique<UIFakeInput>();
    // Keep the pointer before the move, since the engine's static holder owns the service
    // afterwards.
    input = fake.get();
    engine::EngineService::Implementation = std::move(fake);
    auto* es = engine::GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<engine::EventSystem>();
    module = es->AddComponent<engine::StandaloneInputModule>();
    auto* c = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
    // Runs one frame so that the canvas has its screen size before a test adds anything to it.
    Step();
  }

  // Steps one frame; edges (down/up) last one frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves first and the edges are cleared last, after the engine has read them. When
      // several frames are stepped, a press is therefore seen only in the first. Held keys, the
      // mouse position and the axes carry over.
      input->Advance(1.0f / 60.0f);
      fx.Step();
      input->down.clear();
      input->up.clear();
      input->scroll = {};
      input->buttonsDown.clear();
    }
  }
  void MoveMouse(float x, float y) {
    input->mouse = {x, y, 0};
    Step();
  }
  void Press(int button = 0) {
    // A press is both an edge and a held state. Only the edge disappears after the step, so the
    // button stays down until Release, and a test can move the mouse in between to drag.
    input->down.insert(MouseKey(button));
    input->held.insert(MouseKey(button));
    Step();
  }
  void Release(int button = 0) {
    input->held.erase(MouseKey(button));
    input->up.insert(MouseKey(button));
    Step();
  }
  // Takes three frames, so that hovering, pressing and releasing are seen one after the other.
  void Click(float x, float y) {
    MoveMouse(x, y);
    Press();
    Release();
  }
  // Counts on from Mouse0, so it relies on the mouse buttons having consecutive key codes. The
  // number isn't checked.
  static engine::KeyCode MouseKey(int b) { return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Mouse0) + b); }

  // A child of `parent` (the canvas when null) with a rectangle at (x, y) of size (w, h),
  // anchored and pivoted at the lower left, so coordinates are screen pixels under the canvas.
  engine::RectTransform& Rect(const std::string& name, float x, float y, float w, float h, engine::Transform* parent = nullptr) {
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : &canvas->transform());
    auto& r = dynamic_cast<engine::RectTransform&>(o->transform());
    // The position set below is measured from the anchors to the pivot, so both are moved to the
    // lower left here.
    r.set_anchorMin({0, 0});
    r.set_anchorMax({0, 0});
    r.set_pivot({0, 0});
    r.set_sizeDelta({w, h});
    r.set_anchoredPosition({x, y});
    return r;
  }

  // Declared first, so the engine exists before the constructor body creates objects and is the
  // last member to be destroyed.
  testing_support::EngineFixture fx;
  UIFakeInput* input = nullptr;
  engine::EventSystem* eventSystem = nullptr;
  engine::StandaloneInputModule* module = nullptr;
  engine::Canvas* canvas = nullptr;
};

// A graphic that records the events it receives as short names.
class Recorder : public engine::Graphic,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler,
                 public engine::IScrollHandler,
                 public engine::ISelectHandler,
                 public engine::IDeselectHandler {
 public:
  std::vector<std::string> events;
  // Optional log for several recorders at once. It shows the order of events between objects, with
  // entries such as "name:down". The vector belongs to the test and must outlive its use here.
  std::vector<std::string>* shared = nullptr;
  void Add(const std::string& e) {
    events.push_back(e);
    if (shared) shared->push_back(gameObject().name() + ":" + e);
  }
  void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
  // Adds the click count, so a second click in quick succession can be told apart as "click2".
  void OnPointerClick(engine::PointerEventData& e) override { Add("click" + std::to_string(e.clickCount)); }
  void OnInitializePotentialDrag(engine::PointerEventData&) override { Add("potential"); }
  void OnBeginDrag(engine::PointerEventData&) override { Add("begin"); }
  void OnDrag(engine::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { Add("end"); }
  void OnDrop(engine::PointerEventData&) override { Add("drop"); }
  void OnScroll(engine::PointerEventData&) override { Add("scroll"); }
  void OnSelect(engine::BaseEventData&) override { Add("select"); }
  void OnDeselect(engine::BaseEventData&) override { Add("deselect"); }
};

// A plain graphic without handlers.
class Plain : public engine::Graphic {};

}  // namespace ui_test
