/*
 * Checks the pooled sound player and the button clicks. PlaySound takes an idle source from the
 * registered player's pool or adds one when all are busy; the calls with an id then stop, pause or
 * fade the sources whose sound carries it. The mixer runs in manual mode, so a sound reaches its
 * end only when Render consumes its frames, while fades advance with the engine's steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "framework/audio/ButtonSounds.h"
#include "framework/audio/SoundsPlayer.h"
#include "framework/support/FrameworkFixture.h"
#include "support/TestEnvironment.h"

using melodeck::ButtonSounds;
using melodeck::SoundsPlayer;
using melodeck::Stoppable;

namespace {

class SoundsPlayerTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine is already up when the mixer starts
  // and the player is created.
  SoundsPlayerTest() {
    engine::AudioMixer::Instance().Start(engine::AudioOutput::Manual, {48000, 512, 4});
    player = engine::GameObject::Create("sounds")->AddComponent<SoundsPlayer>();
    f.Step();
  }
  // Runs before the members are destroyed, so the mixer stops while the engine and its sources
  // still exist.
  ~SoundsPlayerTest() override { engine::AudioMixer::Instance().Shutdown(); }

  static void Render(int frames) {
    // Two interleaved channels per frame.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    engine::AudioMixer::Instance().Render(out.data(), frames);
  }
  [[nodiscard]] int Playing() const {
    int n = 0;
    // A paused source does not count as playing, which the pause test relies on.
    for (const auto& s : player->audioSources()) n += s->AudioSource->isPlaying() ? 1 : 0;
    return n;
  }
  // A second of a constant tone.
  static std::shared_ptr<const engine::AudioClip> Tone() {
    return std::make_shared<engine::AudioClip>("tone", std::vector<float>(48000, 0.5f), 1, 48000);
  }

  framework_test::FrameworkFixture f;
  SoundsPlayer* player = nullptr;
};

TEST_F(SoundsPlayerTest, ThePoolGrowsToTheLargestOverlapAndReusesIdleSources) {
  EXPECT_EQ(player->audioSources().size(), 4u);
  // The pool starts with four sources; the fifth overlapping click finds none idle and adds one.
  for (int i = 0; i < 5; ++i) SoundsPlayer::PlaySound(ButtonSounds::Click(), 0.5f);
  EXPECT_EQ(player->audioSources().size(), 5u);
  EXPECT_EQ(Playing(), 5);
  // One second of sound, far more than a click lasts, so all five sources become idle and the next
  // five clicks need no new one.
  Render(48000);
  EXPECT_EQ(Playing(), 0);
  for (int i = 0; i < 5; ++i) SoundsPlayer::PlaySound(ButtonSounds::Click(), 0.5f);
  EXPECT_EQ(player->audioSources().size(), 5u);
}

TEST_F(SoundsPlayerTest, SilentOrMissingSoundsTakeNoSource) {
  SoundsPlayer::PlaySound(ButtonSounds::Click(), 0.0f);
  SoundsPlayer::PlaySound(nullptr, 1.0f);
  EXPECT_EQ(Playing(), 0);
  // A clip still unset shows that no source was taken at all, not merely that none is playing.
  for (const auto& s : player->audioSources()) EXPECT_EQ(s->AudioSource->clip(), nullptr);
}

TEST_F(SoundsPlayerTest, StoppingSparesUnstoppableSoundsAndMatchesIds) {
  // Idle sources are taken in order, so this unstoppable sound sits in source 0, which the last
  // check looks at.
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Unstoppable, "music");
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Yes, "music");
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Yes, "other");
  SoundsPlayer::StopSoundsWithId("music");
  // Two sounds carry the id, but only the stoppable one ends: 3 - 1 = 2.
  EXPECT_EQ(Playing(), 2);
  SoundsPlayer::PauseSoundsWithID("other");
  EXPECT_EQ(Playing(), 1);
  // Resumed first, so that StopAllSounds has a playing sound to stop: 2 - 1 = 1.
  SoundsPlayer::UnPauseSoundsWithID("other");
  SoundsPlayer::StopAllSounds();
  EXPECT_EQ(Playing(), 1);
  EXPECT_TRUE(player->audioSources()[0]->AudioSource->isPlaying());
}

TEST_F(SoundsPlayerTest, AFadeToZeroStopsTheSound) {
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Yes, "a");
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Yes, "b");
  SoundsPlayer::FadeSoundsWithId("a", 0.0f, 0.5f);
  // Half of the 0.5 s fade from 1 to 0 gives about 0.5; the tolerance allows for the length of a
  // frame.
  f.StepFor(0.25f);
  EXPECT_NEAR(player->audioSources()[0]->AudioSource->volume(), 0.5f, 0.05f);
  // 0.25 + 0.3 = 0.55 s, just past the end of the fade. The source must then be stopped, not left
  // playing at volume 0.
  f.StepFor(0.3f);
  EXPECT_FALSE(player->audioSources()[0]->AudioSource->isPlaying());
  EXPECT_TRUE(player->audioSources()[1]->AudioSource->isPlaying());
  EXPECT_FLOAT_EQ(player->audioSources()[1]->AudioSource->volume(), 1.0f);
}

TEST_F(SoundsPlayerTest, AReusedSourceLosesTheFadeOfItsOldSound) {
  SoundsPlayer::PlaySound(Tone(), 1.0f, 0, 1, true, Stoppable::Yes, "a");
  SoundsPlayer::FadeSoundsWithId("a", 0.0f, 1.0f);
  f.StepFor(0.2f);
  SoundsPlayer::PauseSoundsWithID("a");  // a paused source is idle and is taken over
  SoundsPlayer::PlaySound(ButtonSounds::Click(), 0.8f, 0, 1, true);
  // The rest of the test means something only if the click really took over source 0, hence the
  // assert.
  ASSERT_EQ(player->audioSources()[0]->AudioSource->clip(), ButtonSounds::Click());
  // Longer than the 0.8 s the old fade had left. Had it survived, it would have pulled the volume
  // to 0 and stopped the click.
  f.StepFor(1.5f);
  EXPECT_FLOAT_EQ(player->audioSources()[0]->AudioSource->volume(), 0.8f);
  EXPECT_TRUE(player->audioSources()[0]->AudioSource->isPlaying());
}

TEST_F(SoundsPlayerTest, ASecondPlayerStaysUnregistered) {
  testing_support::LogCapture log;
  auto* second = engine::GameObject::Create("sounds 2")->AddComponent<SoundsPlayer>();
  EXPECT_TRUE(log.Contains("Multiple instances of SoundsPlayer!"));
  EXPECT_EQ(SoundsPlayer::instance(), player);
  // The second player builds no pool, and the first remains the one the static calls use.
  EXPECT_TRUE(second->audioSources().empty());
}

TEST(ButtonSoundsTest, ClicksAreShortAudibleAndWithinFullScale) {
  for (const auto& clip : {ButtonSounds::Click(), ButtonSounds::Down(), ButtonSounds::Up()}) {
    SCOPED_TRACE(clip->name());
    EXPECT_LE(clip->length(), 0.05);
    EXPECT_GE(clip->length(), 0.01);
    float peak = 0;
    double energy = 0;
    for (int64_t i = 0; i < clip->samples(); ++i) {
      peak = std::max(peak, std::abs(clip->Sample(i, 0)));
      energy += clip->Sample(i, 0) * clip->Sample(i, 0);
    }
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    // The sum of squared samples. One full-scale sample gives at most 1, so a larger sum needs a
    // real stretch of sound and not a lone spike.
    EXPECT_GT(energy, 1.0);
    EXPECT_NEAR(clip->Sample(0, 0), 0.0f, 0.01f);  // starts without a pop
    // The end must be near zero as well, since a jump to silence would also be heard as a pop.
    EXPECT_NEAR(clip->Sample(clip->samples() - 1, 0), 0.0f, 0.01f);
  }
}

}  // namespace
