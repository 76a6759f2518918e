/*
 * Keeps a shared list of enabled event systems, runs one input module per frame, and tracks the
 * selected object. Enabling a system puts it last in the list and hooks Process into the engine's
 * input step; the last live entry is the current one. Process works on the module list cached by
 * UpdateModules, so that must run again when the modules on the object change. Selection changes
 * go out as Deselect and Select events through ExecuteEvents.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {
// In order of enabling, with the current system last. The references may go dead, so users of the
// list erase dead entries as they go.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

// Strict ordering for the sort, best hit first. Hits of different raycasters are compared by their
// modules first; the hit's own layer, order, depth and distance decide when the modules tie or are
// the same.
bool Better(const RaycastResult& lhs, const RaycastResult& rhs) {
  if (lhs.module != rhs.module) {
    float lDepth = lhs.module->eventCameraDepth(), rDepth = rhs.module->eventCameraDepth();
    // Camera depth counts only when both modules have a camera; otherwise the sort order
    // priorities decide first.
    if (lhs.module->eventCamera() != nullptr && rhs.module->eventCamera() != nullptr && lDepth != rDepth) return lDepth > rDepth;
    if (lhs.module->sortOrderPriority() != rhs.module->sortOrderPriority())
      return lhs.module->sortOrderPriority() > rhs.module->sortOrderPriority();
    if (lhs.module->renderOrderPriority() != rhs.module->renderOrderPriority())
      return lhs.module->renderOrderPriority() > rhs.module->renderOrderPriority();
  }
  if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
  if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
  if (lhs.depth != rhs.depth) return lhs.depth > rhs.depth;
  if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
  // Last tie-break: the hit with the lower index wins.
  return lhs.index < rhs.index;
}
}  // namespace

EventSystem* EventSystem::current() {
  auto& list = Systems();
  std::erase_if(list, [](const Ref<EventSystem>& s) { return !s.alive(); });
  return list.empty() ? nullptr : list.back().get();
}

void EventSystem::set_current(EventSystem* system) {
  auto& list = Systems();
  // Dropping the system's old entry first prevents duplicates and moves a system that is already
  // listed to the end.
  std::erase_if(list, [system](const Ref<EventSystem>& s) { return !s.alive() || s.get() == system; });
  if (system != nullptr) list.emplace_back(system);
}

void EventSystem::OnEnable() {
  set_current(this);
  if (Engine* engine = Engine::Current()) {
    hookId_ = engine->AddHook(FrameHook::InputModule, [this] {
      // Each enabled system has its own hook, so this test keeps the others idle while one is
      // current.
      if (current() == this) Process();
    });
  }
  UpdateModules();
}

void EventSystem::OnDisable() {
  if (BaseInputModule* m = currentModule_.get()) m->DeactivateModule();
  currentModule_.reset();
  // If this system was current, the one enabled before it takes over again.
  std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s.alive() || s.get() == this; });
  if (Engine* engine = Engine::Current(); engine != nullptr && hookId_ != 0) engine->RemoveHook(hookId_);
  hookId_ = 0;
}

void EventSystem::Start() {
  if (GameObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

bool EventSystem::isFocused() const { return Application::isFocused(); }

void EventSystem::UpdateModules() {
  modules_.clear();
  for (auto* m : gameObject().GetComponents<BaseInputModule>()) {
    if (m->isActiveAndEnabled()) modules_.emplace_back(m);
  }
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
  if (currentModule_.get() == module) return;
  if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
  if (module != nullptr) module->ActivateModule();
  // Set last, so currentInputModule still returns the old module while the new one is being
  // activated.
  currentModule_ = module;
}

void EventSystem::Process() {
  for (auto& ref : modules_) {
    if (BaseInputModule* m = ref.get()) m->UpdateModule();
  }
  // In a frame that switches modules, the new module is only activated; its Process first runs in
  // the next frame.
  bool changed = false;
  for (auto& ref : modules_) {
    BaseInputModule* m = ref.get();
    if (m == nullptr || !m->isActiveAndEnabled()) continue;
    if (m->IsModuleSupported() && m->ShouldActivateModule()) {
      if (currentModule_.get() != m) {
        ChangeEventModule(m);
        changed = true;
      }
      // The first module in component order that wants control wins, and later ones are not asked.
      break;
    }
  }
  // With no module in charge, fall back to the first supported one even if it does not ask to be
  // activated.
  if (currentModule_.get() == nullptr) {
    for (auto& ref : modules_) {
      BaseInputModule* m = ref.get();
      if (m != nullptr && m->isActiveAndEnabled() && m->IsModuleSupported()) {
        ChangeEventModule(m);
        changed = true;
        break;
      }
    }
  }
  if (!changed) {
    if (BaseInputModule* m = currentModule_.get()) m->Process();
  }
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
  // A Select or Deselect handler that tries to change the selection ends up here: its request is
  // logged and dropped.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("null")) + " while already selecting an object.");
    return;
  }
  selecting_ = true;
  if (selected_.get() == selected) {
    selecting_ = false;
    return;
  }
  BaseEventData fallback(this);
  BaseEventData& data = pointer != nullptr ? *pointer : fallback;
  ExecuteEvents::Execute(selected_.get(), data, ExecuteEvents::Deselect);
  // Changed between the two events: Deselect handlers still see the old object as selected, Select
  // handlers the new one.
  selected_ = selected;
  ExecuteEvents::Execute(selected, data, ExecuteEvents::Select);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const {
  raycastResults.clear();
  for (BaseRaycaster* r : BaseRaycaster::GetRaycasters()) {
    if (r->isActiveAndEnabled()) r->Raycast(eventData, raycastResults);
  }
  std::stable_sort(raycastResults.begin(), raycastResults.end(), Better);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* m = currentModule_.get();
  return m != nullptr && m->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
