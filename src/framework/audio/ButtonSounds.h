#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace melodeck {

// The button sounds, synthesised once on first use: short percussive clicks (a damped tone with
// a little noise at its attack), mono at 48 kHz.
class ButtonSounds {
 public:
  struct ClickShape {
    float frequency = 1800.0f;  // Hz of the damped tone
    float duration = 0.03f;     // seconds
    float decay = 160.0f;       // per second
    float noise = 0.35f;        // share of noise in the first milliseconds
    float gain = 0.6f;          // peak
  };

  // The click of a completed press.
  [[nodiscard]] static std::shared_ptr<const engine::AudioClip> Click();
  // The softer, lower tick of a press going down, and the lighter one of its release.
  [[nodiscard]] static std::shared_ptr<const engine::AudioClip> Down();
  [[nodiscard]] static std::shared_ptr<const engine::AudioClip> Up();

  [[nodiscard]] static std::shared_ptr<const engine::AudioClip> Synthesize(const char* name, const ClickShape& shape,
                                                                           int sampleRate = 48000);
};

}  // namespace melodeck
