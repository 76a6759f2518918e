#pragma once

#include <functional>

namespace melodeck {

class ButtonAddons;

// Constants and hooks shared by every button's add-ons.
struct ButtonAddonsConfiguration {
  static constexpr bool UseRandomPitchByDefault = false;
  static constexpr float DefaultMinPitch = 0.9f;
  static constexpr float DefaultMaxPitch = 1.5f;
  static constexpr float DefaultTooltipDelay = 0.5f;

  // The volume of button sounds; the start-up sets it from the user's menus volume.
  static inline std::function<float()> GetSoundsVolume = [] { return 0.5f; };
  // Used by buttons without a clip of their own for that sound; unset in this app.
  static inline std::function<void(ButtonAddons&)> PlayClickSound;
  static inline std::function<void(ButtonAddons&)> PlayDownSound;
  static inline std::function<void(ButtonAddons&)> PlayUpSound;
};

}  // namespace melodeck
