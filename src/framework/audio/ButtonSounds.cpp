/*
 * Computes short click clips sample by sample from a decaying sine mixed with noise, shaped by a
 * rise and a fall. Each of the three named sounds passes its own shape to the shared synthesis and
 * keeps the result in a static, so repeated calls share one constant clip.
 */
#include "framework/audio/ButtonSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace melodeck {

std::shared_ptr<const engine::AudioClip> ButtonSounds::Synthesize(const char* name, const ClickShape& shape, int sampleRate) {
  // At least one frame, even for a zero duration. The click's 0.035 s at 48000 Hz gives 1680
  // frames.
  const int frames = std::max(1, static_cast<int>(std::lround(shape.duration * static_cast<float>(sampleRate))));
  std::vector<float> data(static_cast<size_t>(frames));
  uint32_t seed = 0x9E3779B9u;
  const float attack = 0.0015f;      // seconds of rise, so the clip starts without a pop
  const float noiseSpan = 0.004f;    // seconds in which the noise dies away
  const float release = 0.004f;      // seconds of fade at the end
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // The seed starts from a fixed value and wraps in 32 bits, so the same shape always gives the
    // same noise.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly and map to [-1, 1).
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float tone = std::sin(2.0f * std::numbers::pi_v<float> * shape.frequency * t) * std::exp(-shape.decay * t);
    const float noise = white * shape.noise * std::max(0.0f, 1.0f - t / noiseSpan);
    const float rise = std::min(1.0f, t / attack);
    // Reaches 0 at the full duration, so the clip does not end on a step.
    const float fall = std::clamp((shape.duration - t) / release, 0.0f, 1.0f);
    data[static_cast<size_t>(i)] = std::clamp((tone * (1.0f - shape.noise) + noise) * shape.gain * rise * fall, -1.0f, 1.0f);
  }
  return std::make_shared<engine::AudioClip>(name, std::move(data), 1, sampleRate);
}

std::shared_ptr<const engine::AudioClip> ButtonSounds::Click() {
  static const auto clip = Synthesize("Button Click", ClickShape{1800.0f, 0.035f, 150.0f, 0.35f, 0.6f});
  return clip;
}

std::shared_ptr<const engine::AudioClip> ButtonSounds::Down() {
  static const auto clip = Synthesize("Button Down", ClickShape{950.0f, 0.025f, 200.0f, 0.25f, 0.45f});
  return clip;
}

std::shared_ptr<const engine::AudioClip> ButtonSounds::Up() {
  static const auto clip = Synthesize("Button Up", ClickShape{1300.0f, 0.02f, 240.0f, 0.2f, 0.35f});
  return clip;
}

}  // namespace melodeck
