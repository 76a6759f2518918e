/*
 * Checks how WAV files become clips of float samples, read directly from a file or by resource
 * path through a cache. Each test writes its own small files into a temporary folder first.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "support/TestEnvironment.h"

using namespace engine;

namespace {

TEST(AudioClipTest, ReadsPcmWavIntoFloatSamples) {
  testing_support::TempDir dir;
  auto file = dir.path() / "tone.wav";
  // Six values in two channels are three frames, which is what samples() counts. 16-bit values are
  // divided by 32768, so 16384 reads as 0.5 and -8192 as -0.25.
  FileSystem::WriteAllBytesAtomic(file, audio_test::Wav16({0, 16384, -32768, 32767, 8192, -8192}, 2, 22050));
  auto clip = AudioClip::LoadWav(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_NEAR(clip->length(), 3.0 / 22050, 1e-12);
  EXPECT_NEAR(clip->Sample(0, 1), 0.5f, 1e-4f);
  EXPECT_NEAR(clip->Sample(1, 0), -1.0f, 1e-4f);
  EXPECT_NEAR(clip->Sample(2, 1), -0.25f, 1e-4f);
}

TEST(AudioClipTest, LoadsResourcesByPathAndReportsBadOrMissingFiles) {
  testing_support::TempDir assets;
  Paths::SetAssetsPath(assets.path());
  // The cache is keyed by resource path and outlives a test, so it is emptied before and after
  // this folder is used.
  AudioClip::ClearCache();
  FileSystem::CreateDirectories(assets.path() / "Sounds");
  FileSystem::WriteAllBytesAtomic(assets.path() / "Sounds" / "Click.wav", audio_test::Wav16({100, 200}, 1, 48000));
  FileSystem::WriteAllTextAtomic(assets.path() / "Sounds" / "Broken.wav", "not a wave file");

  auto clip = AudioClip::Load("Sounds/Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(AudioClip::Load("Sounds/Click"), clip);  // cached
  EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
  // Capture starts after the missing path was tried, so the one error counted belongs to the
  // broken file.
  testing_support::LogCapture logs;
  EXPECT_EQ(AudioClip::Load("Sounds/Broken"), nullptr);
  EXPECT_EQ(logs.Count(LogType::Error), 1);
  AudioClip::ClearCache();
  Paths::Reset();
}

}  // namespace
