#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/platform/ScreenOrientation.h"
#include "framework/CallbackList.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace melodeck {

// Watches the screen: polls size and safe area every frame and reports changes through three
// static events, and computes the UI scale multiplier that makes controls smaller on large
// screens. One per scene.
class ScreenManager : public engine::Component {
 public:
  struct ScreenSizeChangeEventArgs {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    float AspectRatio = 0.0f;
  };
  struct SafeAreaChangeEventArgs {
    engine::Rect SafeArea;
  };
  struct ScreenOrientationChangeEventArgs {
    engine::ScreenOrientation Orientation = engine::ScreenOrientation::AutoRotation;
  };

  // The argument records are reused for every raise: copy what you keep.
  static inline CallbackList<const ScreenSizeChangeEventArgs&> ScreenSizeChanged;
  static inline CallbackList<const SafeAreaChangeEventArgs&> SafeAreaChanged;
  static inline CallbackList<const ScreenOrientationChangeEventArgs&> ScreenOrientationChanged;

  // The platform's safe area in pixels, read anew on each call.
  [[nodiscard]] static engine::Rect GetSafeArea();
  // The safe area's corners turned into world points by `camera` (depth 0).
  [[nodiscard]] static engine::Rect GetSafeAreaInWorldUnits(const engine::Camera& camera);
  // The registered manager's multiplier. Throws std::logic_error when there is no manager.
  [[nodiscard]] static float GetUIScaleMultiplier();
  [[nodiscard]] static bool IsOrientationLandscape();
  // 1 − 0.3 × clamp((diagonal inches − 4) / 11, 0, 1).
  [[nodiscard]] static float UIScaleMultiplierFor(int width, int height, float dpi);

  [[nodiscard]] static ScreenManager* instance() { return instance_.get(); }
  static void ResetForTests();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool doUpdate = true;
  // Authored but read by nothing.
  bool useSafeAreaOverride = false;
  engine::Rect safeAreaOverride;

  [[nodiscard]] float uiScaleMultiplier() const { return uiScaleMultiplier_; }

 protected:
  // The platform's values (tests give their own).
  [[nodiscard]] virtual int PlatformWidth() const;
  [[nodiscard]] virtual int PlatformHeight() const;
  [[nodiscard]] virtual float PlatformDpi() const;
  [[nodiscard]] virtual engine::Rect PlatformSafeArea() const;
  [[nodiscard]] virtual engine::ScreenOrientation PlatformOrientation() const;

 private:
  void ApplyDragThreshold();
  void ProcessValues();

  static inline engine::Ref<ScreenManager> instance_;
  // The drag threshold the event system had before any manager scaled it.
  static inline engine::Ref<engine::EventSystem> scaledEventSystem_;
  static inline int baseDragThreshold_ = 0;

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  float uiScaleMultiplier_ = 1.0f;
  engine::ScreenOrientation orientation_ = engine::ScreenOrientation::AutoRotation;
  engine::Rect safeArea_;
  ScreenSizeChangeEventArgs sizeArgs_;
  SafeAreaChangeEventArgs safeAreaArgs_;
  ScreenOrientationChangeEventArgs orientationArgs_;
};

}  // namespace melodeck
