#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
}  // namespace engine

namespace melodeck {

// What every screen of the app starts from: the screen manager, a camera that clears to the
// app's background, and an overlay canvas in pixels.
class SceneBasics {
 public:
  static constexpr engine::Color AppBackground = engine::Color::FromBytes(0xF4, 0xF5, 0xF8);
  static constexpr const char* LogoPath = "Textures/Logo/Melodeck Logo";
  // The emblem's name for inline sprites of texts.
  static constexpr const char* LogoSpriteName = "melodeck-logo";

  static void AddScreenManager();
  static engine::Camera* AddCamera(const std::string& name, engine::Color background = AppBackground);
  // A screen-space overlay canvas filling the window, with a raycaster for its controls.
  static engine::RectTransform& AddCanvas(const std::string& name, int sortingOrder = 0);
  // The emblem picture (also registered for inline sprites); none when the asset is missing.
  [[nodiscard]] static std::shared_ptr<engine::Sprite> Logo();
};

}  // namespace melodeck
