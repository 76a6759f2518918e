/*
 * Lists the member toggles without owning them and turns the others off when one reports itself
 * on. Changes go through set_isOn, so a toggle's callbacks can run, and call back into the group,
 * in the middle of a loop. A toggle must unregister before it is destroyed.
 */
#include "framework/ui/AwesomeToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace melodeck {

namespace {
std::string NameOf(const IToggle* toggle) {
  if (const auto* o = dynamic_cast<const engine::Object*>(toggle)) return o->name();
  return "(toggle)";
}
}  // namespace

// Null and toggles already listed are ignored, so registering twice is harmless.
void AwesomeToggleGroup::RegisterToggle(IToggle* toggle) {
  if (toggle != nullptr && std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end()) m_Toggles.push_back(toggle);
}

void AwesomeToggleGroup::UnregisterToggle(IToggle* toggle) { std::erase(m_Toggles, toggle); }

void AwesomeToggleGroup::NotifyToggleOn(IToggle* toggle) {
  if (std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end()) {
    throw std::invalid_argument(fmt::format("IToggle {0} is not part of ToggleGroup {1}", NameOf(toggle), name()));
  }
  // Loops over a copy, since a callback may register or unregister toggles and invalidate the
  // iterators.
  const std::vector<IToggle*> all = m_Toggles;
  for (IToggle* other : all) {
    if (other != toggle) other->set_isOn(false);
  }
}

bool AwesomeToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const IToggle* t) { return t->isOn(); });
}

std::vector<IToggle*> AwesomeToggleGroup::ActiveToggles() const {
  std::vector<IToggle*> on;
  for (IToggle* t : m_Toggles) {
    if (t->isOn()) on.push_back(t);
  }
  return on;
}

void AwesomeToggleGroup::SetAllTogglesOff() {
  const bool old = m_AllowSwitchOff;
  // While this is set, AwesomeToggle does not turn the last one back on.
  m_AllowSwitchOff = true;
  const std::vector<IToggle*> all = m_Toggles;
  for (IToggle* t : all) t->set_isOn(false);
  m_AllowSwitchOff = old;
}

}  // namespace melodeck
