/*
 * Converts the safe area from pixels into anchor fractions of the canvas, at Start and after each
 * safe area or screen size event.
 */
#include "framework/screen/SafeAreaCanvasHelper.h"

#include "engine/core/GameObject.h"

namespace melodeck {

using SafeHandler = Callback<void(const ScreenManager::SafeAreaChangeEventArgs&)>;
using SizeHandler = Callback<void(const ScreenManager::ScreenSizeChangeEventArgs&)>;

void SafeAreaCanvasHelper::Awake() {
  canvas = GetComponent<engine::Canvas>();
  ScreenManager::SafeAreaChanged.Add(SafeHandler::Bind(this, &SafeAreaCanvasHelper::OnSafeAreaChanged));
  ScreenManager::ScreenSizeChanged.Add(SizeHandler::Bind(this, &SafeAreaCanvasHelper::OnScreenSizeChanged));
}

void SafeAreaCanvasHelper::OnDestroy() {
  ScreenManager::SafeAreaChanged.Remove(SafeHandler::Bind(this, &SafeAreaCanvasHelper::OnSafeAreaChanged));
  ScreenManager::ScreenSizeChanged.Remove(SizeHandler::Bind(this, &SafeAreaCanvasHelper::OnScreenSizeChanged));
}

void SafeAreaCanvasHelper::Start() { Apply(ScreenManager::GetSafeArea()); }

void SafeAreaCanvasHelper::OnSafeAreaChanged(const ScreenManager::SafeAreaChangeEventArgs& args) { Apply(args.SafeArea); }

// The fractions depend on the canvas size too, so they are recomputed even if the safe area itself
// did not change. This event carries no safe area, so it is read anew.
void SafeAreaCanvasHelper::OnScreenSizeChanged(const ScreenManager::ScreenSizeChangeEventArgs&) { Apply(ScreenManager::GetSafeArea()); }

void SafeAreaCanvasHelper::Apply(engine::Rect s) {
  if (!safeAreaTransform || !canvas) return;
  // Multiplying by the scale factor turns canvas units into pixels, the unit of the safe area.
  engine::Vector2 size = canvas->rectTransform().rectSize() * canvas->scaleFactor();
  // An empty canvas would cause a division by zero below.
  if (size.x <= 0 || size.y <= 0) return;
  // On a 2400 pixel wide canvas, a safe area with x = 120 and width 2160 gives anchors 0.05 and
  // 0.95.
  safeAreaTransform->set_anchorMin({s.x / size.x, s.y / size.y});
  safeAreaTransform->set_anchorMax({(s.x + s.width) / size.x, (s.y + s.height) / size.y});
}

}  // namespace melodeck
