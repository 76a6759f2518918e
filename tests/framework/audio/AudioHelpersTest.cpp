/*
 * Checks the helpers that measure audio and the component that passes on iOS route changes. RMS,
 * level, samples and spectra are compared with values worked out by hand; for the last two a real
 * source plays through the mixer in manual mode, where sound advances only when Render is called.
 * The iOS test hands changes to the static callback and steps the engine, after which the
 * registered handlers must have heard each change once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioProcessingUtils.h"
#include "framework/audio/iOSAudioHelpers.h"
#include "framework/audio/iOSAudioHelpersConfiguration.h"
#include "framework/support/FrameworkFixture.h"

using melodeck::AudioProcessingUtils;
using melodeck::AudioRouteChangeReason;
using melodeck::iOSAudioHelpers;

namespace {

TEST(AudioProcessingUtilsTest, RmsAndAmplitude) {
  // Silence has an RMS of 0, whose logarithm gives minus infinity; callers must expect that value.
  EXPECT_EQ(AudioProcessingUtils::CalculateAmplitudeOfSamples(std::vector<float>(256, 0.0f), 1.0f),
            -std::numeric_limits<float>::infinity());
  std::vector<float> square(256);
  // Alternates between eight samples of 1 and eight of -1. Each square is 1, so the RMS is 1,
  // which is 0 dB against a reference of 1.
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 8) % 2 == 0 ? 1.0f : -1.0f;
  EXPECT_FLOAT_EQ(AudioProcessingUtils::CalculateRmsOfSamples(square), 1.0f);
  EXPECT_FLOAT_EQ(AudioProcessingUtils::CalculateAmplitudeOfSamples(square, 1.0f), 0.0f);
  std::vector<float> half(256, 0.5f);
  // 20 * log10(0.5 / 1) = -6.0206 dB.
  EXPECT_NEAR(AudioProcessingUtils::CalculateAmplitudeOfSamples(half, 1.0f), -6.0206f, 1e-3f);
  // An empty input has no mean; the answer is 0 instead of a division by zero.
  EXPECT_EQ(AudioProcessingUtils::CalculateRmsOfSamples({}), 0.0f);
}

TEST(AudioProcessingUtilsTest, CreateStereoArraysReplacesOnlyArraysOfAnotherLength) {
  std::vector<float> a(8, 1.0f), b(4, 1.0f);
  // `a` already has 8 elements and keeps its content; `b` has 4 and is replaced by 8 zeros.
  AudioProcessingUtils::CreateStereoArrays(a, b, 8);
  EXPECT_EQ(a, std::vector<float>(8, 1.0f));
  EXPECT_EQ(b, std::vector<float>(8, 0.0f));
}

TEST(AudioProcessingUtilsTest, SamplesAndSpectraOfAStereoSourceAreTheMeanOfItsChannels) {
  testing_support::EngineFixture fx;
  engine::AudioMixer::Instance().Start(engine::AudioOutput::Manual, {48000, 512, 4});
  auto* source = engine::GameObject::Create("audio")->AddComponent<engine::AudioSource>();
  // A stereo clip: 0.5 on the left, -0.25 on the right.
  source->set_clip(std::make_shared<engine::AudioClip>("stereo", std::vector<float>{0.5f, -0.25f}, 2, 48000));
  // The clip is a single frame long, so it has to loop to give a steady signal.
  source->set_loop(true);
  source->Play();
  std::vector<float> s0(512), s1(512), sp0(64), sp1(64);
  AudioProcessingUtils::FillSamples(*source, s0, s1);  // starts keeping the output
  std::vector<float> out(2 * 4096);
  engine::AudioMixer::Instance().Render(out.data(), 4096);

  AudioProcessingUtils::FillSamples(*source, s0, s1);
  // The second array holds the plain right channel, the first the mean of both: (0.5 - 0.25) / 2 =
  // 0.125.
  EXPECT_FLOAT_EQ(s1[0], -0.25f);
  EXPECT_FLOAT_EQ(s0[511], 0.125f);
  AudioProcessingUtils::FillSpectrum(*source, sp0, sp1, engine::FFTWindow::Rectangular);
  std::vector<float> left(64), right(64);
  source->GetSpectrumData(left, 0, engine::FFTWindow::Rectangular);
  source->GetSpectrumData(right, 1, engine::FFTWindow::Rectangular);
  // Positive although the right signal is negative, because a spectrum holds magnitudes. The mean
  // is therefore taken over the two spectra: in proportion, 0.5 and 0.25 give 0.375, while the
  // spectrum of the mixed signal would give 0.125.
  EXPECT_GT(right[0], 0.0f);
  EXPECT_EQ(sp1, right);
  EXPECT_FLOAT_EQ(sp0[0], (left[0] + right[0]) * 0.5f);

  // A mono clip leaves the second array alone.
  source->set_clip(std::make_shared<engine::AudioClip>("mono", std::vector<float>{0.5f}, 1, 48000));
  source->Play();
  engine::AudioMixer::Instance().Render(out.data(), 4096);
  // The value 7 cannot come from the clip, so a single write to this array would show.
  std::vector<float> untouched(512, 7.0f);
  AudioProcessingUtils::FillSamples(*source, s0, untouched);
  EXPECT_FLOAT_EQ(s0[511], 0.5f);
  EXPECT_EQ(untouched, std::vector<float>(512, 7.0f));
  // 100 is not a power of two, unlike the 64 used above, and the call rejects it.
  std::vector<float> bad(100), bad1(100);
  EXPECT_THROW(AudioProcessingUtils::FillSpectrum(*source, bad, bad1, engine::FFTWindow::Hamming), std::invalid_argument);
  // The mixer is a singleton and would otherwise stay started for later tests.
  engine::AudioMixer::Instance().Shutdown();
}

TEST(iOSAudioHelpersTest, NeutralAnswersAndRouteChangesRaisedOnce) {
  framework_test::FrameworkFixture f;
  auto* helpers = engine::GameObject::Create("ios")->AddComponent<iOSAudioHelpers>();
  EXPECT_FALSE(iOSAudioHelpers::AnyOutputConnected());
  EXPECT_EQ(iOSAudioHelpers::GetInputsAndOutputsMask(), iOSAudioHelpers::PortType::None);
  std::vector<int> routes, bluetooth;
  auto onRoute = melodeck::Callback<void(AudioRouteChangeReason, bool)>(
      [&](AudioRouteChangeReason r, bool) { routes.push_back(static_cast<int>(r)); });
  auto onBluetooth = melodeck::Callback<void(AudioRouteChangeReason)>([&](AudioRouteChangeReason r) { bluetooth.push_back(static_cast<int>(r)); });
  iOSAudioHelpers::AudioRouteChanged.Add(onRoute);
  iOSAudioHelpers::BluetoothDeviceChanged.Add(onBluetooth);
  iOSAudioHelpers::AudioRouteChangedCallback(AudioRouteChangeReason::NewDeviceAvailable, true);
  // Two steps after one change: a change that was not cleared once delivered would show up twice
  // in `routes`.
  f.Step(2);
  // A category change reaches the route handlers but not the Bluetooth ones, hence {1, 3} against
  // {1}.
  iOSAudioHelpers::AudioRouteChangedCallback(AudioRouteChangeReason::CategoryChange, true);
  f.Step();
  EXPECT_EQ(routes, (std::vector<int>{1, 3}));
  EXPECT_EQ(bluetooth, (std::vector<int>{1}));
  melodeck::iOSAudioHelpersConfiguration::PollOutputChangesOnUpdate = true;
  // Set to a wrong value by hand; with polling on, the next step must overwrite it with the real
  // answer, false.
  helpers->anyOutputConnected = true;
  f.Step();
  EXPECT_FALSE(helpers->anyOutputConnected);
  melodeck::iOSAudioHelpersConfiguration::PollOutputChangesOnUpdate = false;
  // The handlers are locals and the lists are static, so they have to be removed before the test
  // ends.
  iOSAudioHelpers::AudioRouteChanged.Remove(onRoute);
  iOSAudioHelpers::BluetoothDeviceChanged.Remove(onBluetooth);
}

}  // namespace
