#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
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
using melodeck::FFTWindow;
using melodeck::iOSAudioHelpers;

namespace {

TEST(AudioProcessingUtilsTest, RmsAndAmplitude) {
  EXPECT_EQ(AudioProcessingUtils::CalculateAmplitudeOfSamples(std::vector<float>(256, 0.0f), 1.0f),
            -std::numeric_limits<float>::infinity());
  std::vector<float> square(256);
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 8) % 2 == 0 ? 1.0f : -1.0f;
  EXPECT_FLOAT_EQ(AudioProcessingUtils::CalculateRmsOfSamples(square), 1.0f);
  EXPECT_FLOAT_EQ(AudioProcessingUtils::CalculateAmplitudeOfSamples(square, 1.0f), 0.0f);
  std::vector<float> half(256, 0.5f);
  EXPECT_NEAR(AudioProcessingUtils::CalculateAmplitudeOfSamples(half, 1.0f), -6.0206f, 1e-3f);
  EXPECT_EQ(AudioProcessingUtils::CalculateRmsOfSamples({}), 0.0f);
}

TEST(AudioProcessingUtilsTest, CreateStereoArraysReplacesOnlyArraysOfAnotherLength) {
  std::vector<float> a(8, 1.0f), b(4, 1.0f);
  AudioProcessingUtils::CreateStereoArrays(a, b, 8);
  EXPECT_EQ(a, std::vector<float>(8, 1.0f));
  EXPECT_EQ(b, std::vector<float>(8, 0.0f));
}

TEST(AudioProcessingUtilsTest, ASineLandsInItsBin) {
  const size_t n = 1024;
  std::vector<float> sine(n);
  for (size_t i = 0; i < n; ++i) sine[i] = std::sin(2 * std::numbers::pi_v<float> * 32.0f * static_cast<float>(i) / n);
  auto bins = AudioProcessingUtils::Spectrum(sine, FFTWindow::Rectangular);
  ASSERT_EQ(bins.size(), n / 2);
  EXPECT_NEAR(bins[32], 1.0f, 1e-3f);
  EXPECT_NEAR(bins[10], 0.0f, 1e-3f);
  auto windowed = AudioProcessingUtils::Spectrum(sine, FFTWindow::Hanning);
  EXPECT_EQ(std::max_element(windowed.begin(), windowed.end()) - windowed.begin(), 32);
  EXPECT_THROW((void)AudioProcessingUtils::Spectrum(std::vector<float>(100), FFTWindow::Rectangular), std::invalid_argument);
}

TEST(AudioProcessingUtilsTest, SamplesComeFromTheMixersLastOutput) {
  testing_support::EngineFixture fx;
  engine::AudioMixer::Instance().Start(engine::AudioOutput::Manual, {48000, 512, 4});
  auto* host = engine::GameObject::Create("audio");
  auto* left = host->AddComponent<engine::AudioSource>();
  // A stereo clip: 0.5 on the left, -0.25 on the right.
  std::vector<float> data;
  for (int i = 0; i < 4800; ++i) data.insert(data.end(), {0.5f, -0.25f});
  left->set_clip(std::make_shared<engine::AudioClip>("stereo", std::move(data), 2, 48000));
  left->set_loop(true);
  left->Play();
  std::vector<float> out(2 * 2048);
  engine::AudioMixer::Instance().Render(out.data(), 2048);

  std::vector<float> s0(512), s1(512);
  AudioProcessingUtils::FillSamples(*left, s0, s1);
  EXPECT_FLOAT_EQ(s1[0], -0.25f);
  EXPECT_FLOAT_EQ(s0[511], 0.125f);  // the mean of both channels

  std::vector<float> sp0(64), sp1(64);
  AudioProcessingUtils::FillSpectrum(*left, sp0, sp1, FFTWindow::Rectangular);
  EXPECT_NEAR(sp1[0], 0.5f, 1e-4f);  // a constant shows in bin 0 (at twice its level, as every bin)
  std::vector<float> bad(100), bad1(100);
  EXPECT_THROW(AudioProcessingUtils::FillSpectrum(*left, bad, bad1, FFTWindow::Hamming), std::invalid_argument);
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
  f.Step(2);
  iOSAudioHelpers::AudioRouteChangedCallback(AudioRouteChangeReason::CategoryChange, true);
  f.Step();
  EXPECT_EQ(routes, (std::vector<int>{1, 3}));
  EXPECT_EQ(bluetooth, (std::vector<int>{1}));
  melodeck::iOSAudioHelpersConfiguration::PollOutputChangesOnUpdate = true;
  helpers->anyOutputConnected = true;
  f.Step();
  EXPECT_FALSE(helpers->anyOutputConnected);
  melodeck::iOSAudioHelpersConfiguration::PollOutputChangesOnUpdate = false;
  iOSAudioHelpers::AudioRouteChanged.Remove(onRoute);
  iOSAudioHelpers::BluetoothDeviceChanged.Remove(onBluetooth);
}

}  // namespace
