/*
 * Enforces the one-on rule over toggles that register themselves while enabled. Switching the
 * others off goes back through each toggle's own setter, which asks this group again whether any
 * is on. Registration order decides which toggle counts as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Toggle.h"

namespace engine {

// Returns a separate list, so callbacks that register or unregister toggles do not disturb a
// caller's loop.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> result;
  for (auto& r : toggles_) {
    if (Toggle* t = r.get()) result.push_back(t);
  }
  return result;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  auto list = toggles();
  if (toggle == nullptr || std::find(list.begin(), list.end(), toggle) == list.end()) {
    throw std::invalid_argument("Toggle " + (toggle ? toggle->gameObject().name() : std::string("null")) +
                                " is not part of ToggleGroup " + gameObject().name());
  }
  // The given toggle must already be on. Otherwise the last one switched off here would find none
  // on and turn itself back on.
  for (Toggle* t : list) {
    if (t == toggle) continue;
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t.alive(); });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t.alive() || t.get() == toggle; });
}

void ToggleGroup::EnsureValidState() {
  auto list = toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !list.empty()) {
    list.front()->set_isOn(true);
    NotifyToggleOn(list.front());
  }
  auto active = ActiveToggles();
  // With A, B and C registered in that order and B and C on, B stays and C goes off.
  if (active.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : active) {
      if (t != first) t->set_isOn(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles()) {
    if (t->isOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> result;
  for (Toggle* t : toggles()) {
    if (t->isOn()) result.push_back(t);
  }
  return result;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto active = ActiveToggles();
  return active.empty() ? nullptr : active.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Without this, the last toggle would switch itself back on in Toggle::Set(). Nothing is turned
  // on afterwards, so the group can stay with none on.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) {
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

}  // namespace engine
