#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace audio_test {

constexpr int kRate = 48000;

// A mono clip whose frame i holds `value(i)`.
template <class F>
std::shared_ptr<const engine::AudioClip> MonoClip(int frames, F value, int rate = kRate) {
  std::vector<float> data(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = value(i);
  return std::make_shared<engine::AudioClip>("test", std::move(data), 1, rate);
}

// Renders `frames` frames offline; returns interleaved stereo.
inline std::vector<float> Render(int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  engine::AudioMixer::Instance().Render(out.data(), frames);
  return out;
}

// Index of the first frame whose left channel is not silent, or -1.
inline int FirstSound(const std::vector<float>& out) {
  for (size_t i = 0; i < out.size(); i += 2) {
    if (out[i] != 0.0f) return static_cast<int>(i / 2);
  }
  return -1;
}

// Number of frames whose left channel is not silent.
inline int SoundingFrames(const std::vector<float>& out) {
  int n = 0;
  for (size_t i = 0; i < out.size(); i += 2) n += out[i] != 0.0f ? 1 : 0;
  return n;
}

// A 16-bit PCM WAV file image.
inline std::vector<uint8_t> Wav16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> b;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int16_t s : samples) put16(static_cast<uint16_t>(s));
  return b;
}

}  // namespace audio_test
