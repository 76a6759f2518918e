/*
 * Keeps one shared list of enabled raycasters, in the order they were enabled. OnEnable adds a
 * raycaster once, OnDisable removes it, and GetRaycasters copies out pointers to those still
 * alive, so its result is for immediate use.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Ref<BaseRaycaster>>& Registered() {
  // Created on first use, so it doesn't depend on static initialization order.
  static std::vector<Ref<BaseRaycaster>> list;
  return list;
}
}  // namespace

void BaseRaycaster::OnEnable() {
  auto& list = Registered();
  std::erase_if(list, [](const Ref<BaseRaycaster>& r) { return !r.alive(); });
  if (std::find(list.begin(), list.end(), Ref<BaseRaycaster>(this)) == list.end()) list.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase_if(Registered(), [this](const Ref<BaseRaycaster>& r) { return !r.alive() || r.get() == this; });
}

std::vector<BaseRaycaster*> BaseRaycaster::GetRaycasters() {
  std::vector<BaseRaycaster*> result;
  for (auto& r : Registered()) {
    if (BaseRaycaster* b = r.get()) result.push_back(b);
  }
  return result;
}

}  // namespace engine
