/*
 * Checks the two views of sound that has been played: the latest samples of a source and their
 * spectrum. The spectrum is first tested alone on a computed sine, then through a playing source,
 * with the same 1500 Hz tone and the same expected bin. The mixer runs with manual output, so a
 * source has new data only after a Render call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpectrum.h"
#include "engine/core/GameObject.h"
#include "support/TestEnvironment.h"

using namespace engine;
using namespace audio_test;

namespace {

std::vector<float> Sine(int frames, double hz, float amplitude = 1.0f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    s[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
  }
  return s;
}

TEST(AudioSpectrumTest, ASineOnABinPeaksThereUnderEveryWindow) {
  const int bins = 512;
  // With 512 bins from 1024 samples a bin is 46.875 Hz wide, so bin 32 is 1500 Hz and the samples
  // hold exactly 32 cycles.
  const double hz = 32.0 * kRate / (2.0 * bins);
  auto samples = Sine(2 * bins, hz);
  std::vector<float> out(bins);
  for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Triangle, FFTWindow::Hamming, FFTWindow::Hanning,
                      FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
    AudioSpectrum::Compute(samples, out, w);
    EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), 32);
  }
  AudioSpectrum::Compute(samples, out, FFTWindow::Rectangular);
  // A sine of amplitude 1 shows as 0.5, its other half lying at the negative frequency. Whole
  // cycles do not leak under a rectangular window, so bin 100 stays near zero.
  EXPECT_NEAR(out[32], 0.5f, 1e-3f);
  EXPECT_LT(out[100], 1e-4f);
  std::vector<float> wrong(100);
  EXPECT_THROW(AudioSpectrum::Compute(samples, wrong, FFTWindow::Hanning), std::invalid_argument);
}

TEST(AudioOutputDataTest, ASourceReportsItsLatestOutputAfterVolume) {
  testing_support::EngineFixture fx;
  AudioMixer::Instance().Start(AudioOutput::Manual, {kRate, 512, 4});
  auto* s = GameObject::Create("a")->AddComponent<AudioSource>();
  // One looped stereo frame gives each channel a constant level, halved by the volume to 0.25 and
  // -0.125.
  s->set_clip(std::make_shared<AudioClip>("st", std::vector<float>{0.5f, -0.25f}, 2, kRate));
  s->set_loop(true);
  s->set_volume(0.5f);
  s->Play();
  // Filled with ones so that the zeros expected next must have been written by the call.
  std::vector<float> left(1024, 1.0f), right(1024, 1.0f);
  s->GetOutputData(left, 0);
  EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float v) { return v == 0.0f; }));  // nothing kept yet
  Render(3 * AudioMixer::kMaxBlockFrames);
  s->GetOutputData(left, 0);
  s->GetOutputData(right, 1);
  EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float v) { return v == 0.25f; }));
  EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float v) { return v == -0.125f; }));

  s->set_clip(std::make_shared<AudioClip>("sine", Sine(kRate, 1500.0), 1, kRate));
  s->set_volume(1.0f);
  // Setting a clip stops the source, so it has to be played again.
  s->Play();
  Render(4 * AudioMixer::kMaxBlockFrames);
  std::vector<float> bins(512);
  s->GetSpectrumData(bins, 0, FFTWindow::Hanning);
  EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 32);

  s->Stop();
  // Renders more than the capture holds, so that silence has replaced the whole tone.
  Render(VoiceCapture::kFrames + 2 * AudioMixer::kMaxBlockFrames);
  s->GetOutputData(left, 0);
  EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float v) { return v == 0.0f; }));
  AudioMixer::Instance().Shutdown();
}

}  // namespace
