/*
 * Tests mixing sample by sample: start times, loops, resampling, volumes, filters, pausing and use
 * from two threads. The fixture starts the shared mixer with manual output, so its clock moves
 * just when a test renders a block. Tests put sources on one host object, render, and look at the
 * interleaved stereo result, where frame i lies at 2 * i and 2 * i + 1. Clips have simple known
 * values, so that the output shows which clip frame was played. The last test shuts this mode off
 * and lets engine frames move the clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/TestEnvironment.h"

using namespace engine;
using namespace audio_test;

namespace {

// Sources on one object, mixed offline at 48 kHz.
class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    AudioMixer::Instance().Start(AudioOutput::Manual, {kRate, 512, 4});
    host = GameObject::Create("audio");
  }
  ~AudioMixerTest() override { AudioMixer::Instance().Shutdown(); }

  // The host object owns the source; callers get a plain pointer and may destroy it early.
  AudioSource* Source(std::shared_ptr<const AudioClip> clip) {
    auto* s = host->AddComponent<AudioSource>();
    s->set_clip(std::move(clip));
    return s;
  }

  testing_support::EngineFixture fx;
  GameObject* host = nullptr;
};

TEST_F(AudioMixerTest, AScheduledClipStartsOnTheSampleOfItsTime) {
  // The times fall inside a block, on a block edge and between samples: 0.123456 s is 5925.888
  // samples and starts at 5926, while 0.7 of a sample starts at 1.
  const double times[] = {0.1, 0.123456, 1024.0 / kRate, 0.5 + 0.3 / kRate, 0.7 / kRate};
  for (double t : times) {
    SCOPED_TRACE(t);
    // Starting again sets the clock back to zero; after a rendered second these times would
    // already have passed.
    AudioMixer::Instance().Start(AudioOutput::Manual, {kRate, 512, 4});
    auto* s = Source(MonoClip(100, [](int) { return 1.0f; }));
    s->PlayScheduled(t);
    EXPECT_TRUE(s->isPlaying());
    auto out = Render(kRate);
    EXPECT_EQ(FirstSound(out), static_cast<int>(std::llround(t * kRate)));
    EXPECT_EQ(SoundingFrames(out), 100);
    EXPECT_FALSE(s->isPlaying());
    Object::DestroyImmediate(s);
  }
}

TEST_F(AudioMixerTest, ATimeAlreadyPassedStartsWithTheNextBlockAndDelaysCountFromNow) {
  // The clock now stands at 1000 frames, about 0.021 s, so the 0.001 s asked for below is over.
  Render(1000);
  auto* late = Source(MonoClip(10, [](int) { return 1.0f; }));
  late->PlayScheduled(0.001);
  auto* delayed = Source(MonoClip(10, [](int) { return 1.0f; }));
  delayed->set_volume(0.5f);
  delayed->PlayDelayed(0.01f);
  auto out = Render(2000);
  EXPECT_EQ(FirstSound(out), 0);
  // A delay of 0.01 s is 480 frames from now. The late clip's ten frames have ended by then, so
  // frame 479 is silent.
  EXPECT_FLOAT_EQ(out[2 * 480], 0.5f);
  EXPECT_EQ(out[2 * 479], 0.0f);
  EXPECT_NEAR(AudioMixer::Instance().dspTime(), 3000.0 / kRate, 1e-12);
}

TEST_F(AudioMixerTest, ALoopedClipRepeatsWithoutASeam) {
  const int n = 777;  // not a divisor of the block size
  // Each frame has its own value and none is zero, so a frame lost or doubled at the seam shows
  // up. At pitch 1 and full volume the samples come through unchanged, which allows the exact
  // comparison.
  auto clip = MonoClip(n, [n](int i) { return static_cast<float>(i + 1) / n; });
  auto* s = Source(clip);
  s->set_loop(true);
  s->Play();
  auto out = Render(n * 3 + n / 2);
  for (int i = 0; i < n * 3 + n / 2; ++i) {
    ASSERT_EQ(out[static_cast<size_t>(2 * i)], clip->Sample(i % n, 0)) << "frame " << i;
    ASSERT_EQ(out[static_cast<size_t>(2 * i + 1)], clip->Sample(i % n, 0)) << "frame " << i;
  }
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioMixerTest, PitchAndClipRateResample) {
  struct Case {
    float pitch;
    int clipRate;
    int frames;
  };
  // Length is 1000 / pitch * kRate / clipRate: 500 frames at double pitch, 2000 at half pitch, and
  // 2000 again for a clip at half the rate.
  for (Case c : {Case{2.0f, kRate, 500}, Case{0.5f, kRate, 2000}, Case{1.0f, kRate / 2, 2000}}) {
    SCOPED_TRACE(c.pitch);
    // The ramp starts at 0.25 because SoundingFrames would not count a frame of zero.
    auto* s = Source(MonoClip(1000, [](int i) { return 0.25f + static_cast<float>(i) * 1e-4f; }, c.clipRate));
    s->set_pitch(c.pitch);
    s->Play();
    auto out = Render(4000);
    EXPECT_EQ(SoundingFrames(out), c.frames);
    // Linear interpolation between neighbouring samples.
    EXPECT_NEAR(out[2 * 10], 0.25f + 10 * c.pitch * (static_cast<float>(c.clipRate) / kRate) * 1e-4f, 1e-6f);
    Object::DestroyImmediate(s);
  }
}

TEST_F(AudioMixerTest, VolumeGroupsAndChannelsScaleAndRoute) {
  auto& group = AudioMixer::Instance().Group("Effects");
  group.set_volume(0.5f);
  auto stereo = std::make_shared<AudioClip>("st", std::vector<float>{0.8f, -0.4f, 0.8f, -0.4f}, 2, kRate);
  auto* s = Source(stereo);
  s->set_volume(0.5f);
  s->set_outputAudioMixerGroup(&group);
  s->Play();
  auto* mono = Source(MonoClip(2, [](int) { return 0.1f; }));
  mono->Play();
  auto out = Render(4);
  // Source volume and group volume multiply to 0.25, while the mono clip skips the group and adds
  // 0.1 to both channels: 0.2 + 0.1 on the left.
  EXPECT_FLOAT_EQ(out[0], 0.8f * 0.25f + 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.4f * 0.25f + 0.1f);
  EXPECT_EQ(out[4], 0.0f);
  AudioMixer::Instance().master().set_volume(0.0f);
  s->Play();
  EXPECT_EQ(SoundingFrames(Render(4)), 0);
  // The mixer and its groups are shared by the whole process, so the volumes are put back.
  AudioMixer::Instance().master().set_volume(1.0f);
  group.set_volume(1.0f);
}

TEST_F(AudioMixerTest, AFilterSourceIsMixedAtItsVolume) {
  std::atomic<int> channels{0};
  auto* synth = host->AddComponent<AudioSource>();
  synth->SetFilter([&](float* data, int frames, int ch) {
    channels = ch;
    for (int i = 0; i < frames * ch; ++i) data[i] = 0.25f;  // overwrites, as a synthesizer does
  });
  synth->set_volume(0.5f);
  synth->Play();
  auto* click = Source(MonoClip(1, [](int) { return 0.5f; }));
  click->Play();
  auto out = Render(600);
  EXPECT_EQ(channels.load(), 2);
  // The filter needs no clip and gives 0.25 * 0.5 = 0.125; the one-frame click adds 0.5 to the
  // first frame alone.
  EXPECT_FLOAT_EQ(out[0], 0.125f + 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 599 + 1], 0.125f);
  EXPECT_TRUE(synth->isPlaying());
  synth->Stop();
  EXPECT_EQ(SoundingFrames(Render(10)), 0);
  // The filter refers to the local `channels`, so it is removed before that goes out of scope.
  synth->SetFilter(nullptr);
  EXPECT_FALSE(synth->hasFilter());
}

TEST_F(AudioMixerTest, PauseHoldsThePlaceStopAndDestroySilence) {
  // Frame i holds i + 1, so an output value tells the position: 101 after the pause means that 100
  // frames were played and the silent ones did not count.
  auto clip = MonoClip(1000, [](int i) { return static_cast<float>(i + 1); });
  auto* s = Source(clip);
  s->Play();
  Render(100);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(SoundingFrames(Render(100)), 0);
  EXPECT_EQ(s->timeSamples(), 100);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  auto out = Render(1);
  EXPECT_EQ(out[0], 101.0f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(SoundingFrames(Render(10)), 0);
  s->Play();  // from the start again
  EXPECT_EQ(Render(1)[0], 1.0f);
  s->set_clip(MonoClip(10, [](int) { return 1.0f; }));  // a new clip stops it
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Object::DestroyImmediate(s);
  EXPECT_EQ(SoundingFrames(Render(10)), 0);
  EXPECT_EQ(AudioMixer::Instance().activeVoices(), 0);
}

TEST_F(AudioMixerTest, SourcesChangeWhileAnotherThreadRenders) {
  // Run under ThreadSanitizer to see races; otherwise a stress test of the lock and clip lifetime.
  std::atomic<bool> run{true};
  std::thread audio([&] {
    std::vector<float> out(512 * 2);
    while (run) AudioMixer::Instance().Render(out.data(), 512);
  });
  std::atomic<int> filtered{0};
  for (int round = 0; round < 200; ++round) {
    auto* s = Source(MonoClip(64 + round, [](int) { return 0.1f; }));
    s->set_loop(round % 2 == 0);
    s->set_pitch(0.5f + static_cast<float>(round % 4) * 0.5f);
    s->Play();
    if (round % 10 == 0) s->SetFilter([&](float*, int, int) { ++filtered; });
    // The test keeps no pointer to either clip, so the replaced one must stay alive for as long as
    // a block still reads it.
    s->set_clip(MonoClip(32, [](int) { return 0.2f; }));
    s->PlayScheduled(AudioMixer::Instance().dspTime() + 0.001);
    (void)s->isPlaying();
    if (round % 7 == 0) {
      std::vector<float> recent(256);
      s->GetOutputData(recent, 0);
    }
    if (round % 3 == 0) Object::DestroyImmediate(s);
  }
  // Two rounds in three leave their source behind. They are destroyed while the other thread still
  // renders, and before `filtered`, which some filters refer to, goes away.
  for (auto* s : host->GetComponents<AudioSource>()) Object::DestroyImmediate(s);
  run = false;
  audio.join();
  EXPECT_EQ(AudioMixer::Instance().activeVoices(), 0);
}

TEST_F(AudioMixerTest, AFilterOutlivesABlockThatOutlastsTheWaitForIt) {
  // A block stalls inside the filter past the wait's limit: removing the filter must not free it.
  struct Witness {
    // The flag is shared apart from the Witness, so the test can still read it after the Witness
    // is destroyed.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    ~Witness() { *alive = false; }
  };
  auto witness = std::make_shared<Witness>();
  const auto alive = witness->alive;
  std::atomic<bool> inside{false}, release{false};
  auto* s = Source(MonoClip(64, [](int) { return 0.5f; }));
  s->set_loop(true);
  // The captured pointer ties the Witness to the filter's lifetime: `alive` turns false when the
  // last copy of the filter is freed.
  s->SetFilter([&inside, &release, witness](float*, int, int) {
    inside = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  witness.reset();  // the filter holds the only one now
  s->Play();
  std::thread audio([] { Render(512); });
  while (!inside) std::this_thread::yield();
  s->SetFilter({});  // waits for the stalled block, gives up
  EXPECT_TRUE(*alive) << "the filter was freed while a block was still in it";
  // Has to come before the join, since the rendering thread stays in the filter until it sees
  // this.
  release = true;
  audio.join();
  AudioMixer::Instance().Retire(nullptr);  // lets go of what no block can read any more
  EXPECT_FALSE(*alive);
}

TEST_F(AudioMixerTest, OutputIsReadWhileAnotherThreadRenders) {
  auto* s = Source(MonoClip(512, [](int i) { return static_cast<float>(i % 7) * 0.1f; }));
  s->set_loop(true);
  s->Play();
  std::vector<float> recent(1024);
  s->GetOutputData(recent, 0);
  std::atomic<bool> run{true};
  std::thread audio([&] {
    while (run) Render(256);
  });
  // Every read is one whole block's picture: each frame is one of the clip's values.
  for (int round = 0; round < 2000; ++round) {
    s->GetOutputData(recent, round % 2);
    // Clip values are multiples of 0.1, so v * 10 + 0.05 leaves about 0.05 after the whole part. A
    // mixed value such as 0.35 leaves 0.55 and fails. The added 0.05 keeps a value rounded
    // slightly low from wrapping to nearly 1.
    for (float v : recent) ASSERT_NEAR(std::fmod(v * 10.0f + 0.05f, 1.0f), 0.05f, 0.051f) << v;
  }
  run = false;
  audio.join();
}

TEST(AudioOutputTest, WithTheDummyDriverFramesAdvanceTheAudioClock) {
  testing_support::EngineFixture fx;
  // With the mixer shut down, the new source has to start it and so chooses the output mode
  // itself.
  AudioMixer::Instance().Shutdown();
  auto* s = GameObject::Create("a")->AddComponent<AudioSource>();  // starts output on first use
  EXPECT_EQ(AudioMixer::Instance().output(), AudioOutput::FollowFrames);
  // 2400 samples last 0.05 s, three engine frames at 60 per second: still playing after two,
  // finished after four.
  s->set_clip(MonoClip(kRate / 20, [](int) { return 1.0f; }));
  s->Play();
  fx.Step(2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(AudioMixer::Instance().dspTime(), 2.0 / 60.0, 1e-4);
  fx.Step(2);
  EXPECT_FALSE(s->isPlaying());
  AudioMixer::Instance().Shutdown();
}

}  // namespace
