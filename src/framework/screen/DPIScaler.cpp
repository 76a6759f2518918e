/*
 * Sets the canvas scaler's reference height at Start and again on each screen size event, leaving
 * its width alone.
 */
#include "framework/screen/DPIScaler.h"

#include "engine/core/GameObject.h"

namespace melodeck {

using SizeHandler = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>;

void DPIScaler::Awake() { ScreenManager::ScreenSizeChanged.Add(SizeHandler::Bind(this, &DPIScaler::OnScreenSizeChanged)); }

void DPIScaler::OnDestroy() { ScreenManager::ScreenSizeChanged.Remove(SizeHandler::Bind(this, &DPIScaler::OnScreenSizeChanged)); }

// The first Apply waits for Start because GetUIScaleMultiplier throws until a ScreenManager has
// registered itself, which happens in that manager's Awake.
void DPIScaler::Start() { Apply(); }

void DPIScaler::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) { Apply(); }

void DPIScaler::Apply() {
  if (!canvasScaler) canvasScaler = GetComponent<engine::CanvasScaler>();
  if (!canvasScaler) return;
  // A multiplier of 0.7 raises 512 to about 731.
  float height = forceReferenceHeight ? forcedReferenceHeight : normalReferenceHeight / ScreenManager::GetUIScaleMultiplier();
  canvasScaler->referenceResolution = {canvasScaler->referenceResolution.x, height};
}

}  // namespace melodeck
