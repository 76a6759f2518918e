/*
 * Compares the platform's screen values with the last ones seen and raises static events for the
 * differences. Awake registers the first manager, adjusts the drag threshold and processes the
 * screen size once; Update then polls and sends size changes through ProcessValues. The static
 * multiplier and orientation getters read the registered manager's stored values, while the safe
 * area getters ask the platform directly.
 */
#include "framework/screen/ScreenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/TypeName.h"

namespace melodeck {

using engine::Rect;
using engine::Screen;

Rect ScreenManager::GetSafeArea() { return Screen::safeArea(); }

Rect ScreenManager::GetSafeAreaInWorldUnits(const engine::Camera& camera) {
  Rect s = GetSafeArea();
  engine::Vector3 a = camera.ScreenToWorldPoint({s.x, s.y, 0});
  engine::Vector3 b = camera.ScreenToWorldPoint({s.x + s.width, s.y + s.height, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

float ScreenManager::GetUIScaleMultiplier() {
  if (!instance_) throw std::logic_error("No ScreenManager is registered");
  return instance_->uiScaleMultiplier_;
}

bool ScreenManager::IsOrientationLandscape() {
  if (!instance_) throw std::logic_error("No ScreenManager is registered");
  auto o = instance_->orientation_;
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

// Falls linearly from 1 at 4 inches to 0.7 at 15 inches. For 1920x1440 at 240 dpi the diagonal is
// 10 inches, x is about 0.545 and the result about 0.84.
float ScreenManager::UIScaleMultiplierFor(int width, int height, float dpi) {
  const double w = width, h = height;
  const double inches = std::sqrt(w * w + h * h) / dpi;
  const double x = std::clamp((inches - 4.0) / 11.0, 0.0, 1.0);
  return static_cast<float>(1.0 - 0.3 * x);
}

int ScreenManager::PlatformWidth() const { return Screen::width(); }
int ScreenManager::PlatformHeight() const { return Screen::height(); }
float ScreenManager::PlatformDpi() const { return Screen::dpi(); }
Rect ScreenManager::PlatformSafeArea() const { return Screen::safeArea(); }
engine::ScreenOrientation ScreenManager::PlatformOrientation() const { return Screen::orientation(); }

void ScreenManager::Awake() {
  if (instance_) {
    // The newcomer is not registered, but it still polls and raises the events.
    engine::Debug::LogError("Multiple instances of " + TypeName(typeid(*this)), this);
    return;
  }
  // Registration comes before ProcessValues because size handlers may call GetUIScaleMultiplier,
  // as DPIScaler does, and that throws without an instance.
  instance_ = this;
  ApplyDragThreshold();
  ProcessValues();
}

void ScreenManager::OnDestroy() {
  // Destroying an unregistered duplicate must not clear the registered manager.
  if (instance_.get() == this) instance_.reset();
}

void ScreenManager::ApplyDragThreshold() {
  engine::EventSystem* es = engine::EventSystem::current();
  if (es == nullptr) return;
  // Computed from the event system's own value each time, so it does not grow with every scene.
  if (scaledEventSystem_.get() != es) {
    scaledEventSystem_ = es;
    baseDragThreshold_ = es->pixelDragThreshold;
  }
  const int t = baseDragThreshold_;
  // Scales the threshold relative to 160 dpi: a base of 10 becomes 20 at 320 dpi. At 96 dpi it
  // would be 6, so the max below keeps 10.
  const int scaled = static_cast<int>(std::floor(PlatformDpi() * static_cast<float>(t) / 160.0f));
  es->pixelDragThreshold = std::max(t, scaled);
}

void ScreenManager::ProcessValues() {
  const int width = PlatformWidth(), height = PlatformHeight();
  // Stored before the size event is raised, so handlers that ask for the multiplier get the new
  // value.
  uiScaleMultiplier_ = UIScaleMultiplierFor(width, height, PlatformDpi());
  sizeArgs_.ScreenWidth = width;
  sizeArgs_.ScreenHeight = height;
  sizeArgs_.AspectRatio = static_cast<float>(width) / static_cast<float>(height);
  ScreenSizeChanged.Invoke(sizeArgs_);
  // Orientation is checked only in this method, so after Awake it is refreshed only along with a
  // size change.
  engine::ScreenOrientation o = PlatformOrientation();
  if (o != orientation_) {
    orientation_ = o;
    orientationArgs_.Orientation = o;
    ScreenOrientationChanged.Invoke(orientationArgs_);
  }
}

void ScreenManager::Update() {
  if (!doUpdate) return;
  const int width = PlatformWidth(), height = PlatformHeight();
  // Awake does not store the size here, so the first polling Update raises the size event again.
  // That also reaches listeners that subscribed in Start, after the event from Awake.
  if (width != screenWidth_ || height != screenHeight_) {
    screenWidth_ = width;
    screenHeight_ = height;
    ProcessValues();
  }
  // Checked apart from the size, since the safe area can change while the resolution stays the
  // same.
  Rect s = PlatformSafeArea();
  if (s.x != safeArea_.x || s.y != safeArea_.y || s.width != safeArea_.width || s.height != safeArea_.height) {
    safeArea_ = s;
    safeAreaArgs_.SafeArea = GetSafeArea();
    SafeAreaChanged.Invoke(safeAreaArgs_);
  }
}

void ScreenManager::ResetForTests() {
  // Static members outlive the objects of a test, so the instance, the base threshold and the
  // handlers would otherwise carry over into the next one.
  instance_.reset();
  scaledEventSystem_.reset();
  baseDragThreshold_ = 0;
  ScreenSizeChanged.Clear();
  SafeAreaChanged.Clear();
  ScreenOrientationChanged.Clear();
}

}  // namespace melodeck
