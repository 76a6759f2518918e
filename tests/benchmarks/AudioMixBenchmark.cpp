/*
 * Measures how fast the mixer can render many voices when the benchmark itself asks for the
 * blocks. The engine and mixer start first, one object carries the sources that share a clip, and
 * the timed loop then does nothing but render and count frames.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Mixes 64 looping sources (half resampled) offline; "realtime" is seconds of audio per second.
void MixSixtyFourSources(benchmark::State& state) {
  constexpr int kRate = 48000;
  constexpr int kSources = 64;
  Engine engine;
  AudioMixer& mixer = AudioMixer::Instance();
  mixer.Start(AudioOutput::Manual, {kRate, 512, 4});
  std::vector<float> tone(kRate);
  // One second of a quiet mono tone. At 0.01 each, 64 sources add up to at most 0.64, which stays
  // below full scale.
  for (int i = 0; i < kRate; ++i) tone[static_cast<size_t>(i)] = 0.01f * std::sin(static_cast<float>(i) * 0.05f);
  auto clip = std::make_shared<AudioClip>("tone", std::move(tone), 1, kRate);
  auto* host = GameObject::Create("sources");
  for (int i = 0; i < kSources; ++i) {
    auto* s = host->AddComponent<AudioSource>();
    s->set_clip(clip);
    s->set_loop(true);
    // Even sources play at the clip's own rate. Odd ones run from 0.515625 (i = 1) to 1.484375 (i
    // = 63) and never hit exactly 1, which would need i = 32, so they do need resampling.
    s->set_pitch(i % 2 == 0 ? 1.0f : 0.5f + static_cast<float>(i) / kSources);
    s->Play();
  }
  // Two floats for each of the 512 frames; the size must match the count passed to Render.
  std::vector<float> out(512 * 2);
  int64_t frames = 0;
  for (auto _ : state) {
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
    frames += 512;
  }
  // The rate divides the seconds of audio by the measured time: 4,800,000 frames are 100 s, and
  // rendered in 0.5 s they give 200.
  state.counters["realtime"] =
      benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsRate);
  mixer.Shutdown();
}
BENCHMARK(MixSixtyFourSources);

}  // namespace
