/*
 * Both calls overwrite the same engine-wide vertical sync count, so the last one made wins.
 */
#include "framework/settings/FramerateManager.h"

#include "engine/platform/QualitySettings.h"

namespace melodeck {

void FramerateManager::PerformanceMode() { engine::QualitySettings::set_vSyncCount(1); }

void FramerateManager::BatteryMode() { engine::QualitySettings::set_vSyncCount(2); }

}  // namespace melodeck
