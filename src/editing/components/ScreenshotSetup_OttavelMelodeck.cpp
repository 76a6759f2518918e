/*
 * Records the state of the sheet actions and the version label, switches them off, and later puts
 * the recorded states back.
 */
#include "editing/components/ScreenshotSetup_OttavelMelodeck.h"

#include "engine/core/GameObject.h"

namespace melodeck {

void ScreenshotSetup_OttavelMelodeck::OnStartScreenshots() {
  wasActive_.clear();
  wasEnabled_.clear();
  if (findSheetActions) {
    for (engine::Component* actions : findSheetActions()) {
      if (actions == nullptr) continue;
      // Recorded before the change, so a component that was already disabled stays disabled after
      // the run.
      wasEnabled_.emplace_back(actions, actions->enabled());
      actions->set_enabled(false);
    }
  }
  if (engine::GameObject* version = engine::GameObject::Find(kVersionObjectName)) {
    wasActive_.emplace_back(version, version->activeSelf());
    version->SetActive(false);
  }
}

void ScreenshotSetup_OttavelMelodeck::OnBeforeScreenshot() {
  if (alignSheetLeft) alignSheetLeft();
}

void ScreenshotSetup_OttavelMelodeck::OnEndScreenshots() {
  for (auto& [object, active] : wasActive_) {
    // The reference is tested because the object may have gone during the run.
    if (object) object->SetActive(active);
  }
  for (auto& [component, enabled] : wasEnabled_) {
    if (component) component->set_enabled(enabled);
  }
}

}  // namespace melodeck
