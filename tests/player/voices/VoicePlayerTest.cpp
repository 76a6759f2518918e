/*
 * Drives a VoicePlayer with an audio mixer that produces sound only when the test asks for it.
 * Each step renders one block and then runs one engine frame of the same duration, so sample
 * positions and game time advance together and the results are repeatable. The tests start notes
 * through the component, step, and then look at the rendered samples, the number of sources in use
 * or the state kept for a pitch. The name test needs none of this and calls the static key
 * functions directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/Events.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "framework/settings/UserSettings.h"
#include "player/voices/VoicePlayer.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;

class VoicePlayerTest : public ::testing::Test {
 protected:
  // Options is static because it runs while the members are still being initialised. Settings come
  // first, then the mixer, then the component, and the destructor undoes them in reverse. The
  // engine fixture is a member, so it outlives the destructor's body and is still there when the
  // voice is destroyed.
  VoicePlayerTest() : fx_(Options()) {
    UserSettings::Active = UserSettings::GetDefault();
    engine::AudioMixer::Instance().Start(engine::AudioOutput::Manual, {kRate, 512, 4});
    voice = engine::GameObject::Create("voice")->AddComponent<VoicePlayer>();
  }
  ~VoicePlayerTest() override {
    engine::Object::DestroyImmediate(&voice->gameObject());
    engine::AudioMixer::Instance().Shutdown();
    UserSettings::Active.reset();
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    // 1024 / 48000 is about 0.0213 s. The cast comes before the division, as dividing the two ints
    // would give 0.
    o.fixedDeltaTime = static_cast<float>(kBlock) / kRate;
    return o;
  }
  // Renders one block, then runs one frame.
  std::vector<float> Step(int frames = 1) {
    std::vector<float> out;
    // Two interleaved channels, so frame i has its left sample at 2 * i.
    std::vector<float> block(kBlock * 2);
    for (int i = 0; i < frames; ++i) {
      engine::AudioMixer::Instance().Render(block.data(), kBlock);
      out.insert(out.end(), block.begin(), block.end());
      fx_.Step();
    }
    return out;
  }

  testing_support::EngineFixture fx_;
  // Not owned here: it belongs to its game object and goes when that is destroyed.
  VoicePlayer* voice = nullptr;
};

TEST(VoicePlayerNames, ClipsFollowTheSoundingPitch) {
  // Octave, step from C = 0, and alteration. The octave in the name is that of the sounding pitch:
  // a sharp on B3 gives C4, and a double flat on C4 gives A#3. D flat and B flat keep their flat
  // names.
  struct Case {
    Pitch pitch;
    const char* tone;
  } cases[] = {
      {{4, 0, 1}, "C#4"},  {{4, 1, -1}, "Db4"}, {{4, 0, -1}, "B3"},  {{3, 6, 1}, "C4"},  {{4, 3, -1}, "E4"},
      {{4, 2, 1}, "F4"},   {{4, 6, -1}, "Bb4"}, {{4, 0, -2}, "A#3"}, {{3, 6, 2}, "C#4"}, {{4, 4, 0}, "G4"},
      {{-1, 0, 0}, "C-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(VoicePlayer::ToneName(c.pitch), c.tone) << c.pitch.ToString();
  EXPECT_EQ(VoicePlayer::ClipKey(Pitch(4, 1, -1), true), "Db4 Loop");
}

TEST_F(VoicePlayerTest, ALongNoteIsTheAttackThenTheLoopWithoutAGap) {
  const Pitch c4(4, 0, 0);
  voice->Play(c4, -1.0f, 0.1f, 0.1f);
  // 70 blocks are 71680 frames, about 1.49 s.
  const auto out = Step(70);
  auto initial = engine::AudioClip::Load(std::string(VoicePlayer::kClipFolder) + "C4 Initial");
  auto loop = engine::AudioClip::Load(std::string(VoicePlayer::kClipFolder) + "C4 Loop");
  ASSERT_TRUE(initial && loop);
  const float v = voice->VoiceVolume();
  const auto a = initial->samples();
  const auto b = loop->samples();
  // Guards the indexing below and makes sure the loop has gone round once, so its own seam is
  // compared as well.
  ASSERT_GT(static_cast<int64_t>(out.size() / 2), a + 2 * b);
  for (int64_t i = 0; i < a + 2 * b; ++i) {
    // Past the attack the position is taken modulo the loop length. With a = 10 and b = 4, frame
    // 15 is loop sample 1. The tight tolerance leaves no room for a gap, an overlap or a fade at
    // the join.
    const float expected = v * (i < a ? initial->Sample(i, 0) : loop->Sample((i - a) % b, 0));
    ASSERT_NEAR(out[static_cast<size_t>(2 * i)], expected, 1e-6f) << "frame " << i;
  }
}

TEST_F(VoicePlayerTest, ReplayingAToneCutsItAndFadesEndNotes) {
  const Pitch e4(4, 2, 0);
  voice->Play(e4, -1.0f, 0.1f, 0.1f);
  Step();
  voice->Play(e4, -1.0f, 0.1f, 0.1f);
  // One note takes two sources, attack and loop. Four here would mean that the first note had not
  // been released.
  EXPECT_EQ(voice->SourcesInUse(), 2u);
  EXPECT_TRUE(voice->IsSounding(e4));
  // A held note sounds until FinishNote; a second FinishNote changes nothing.
  Step(30);
  EXPECT_TRUE(voice->IsSounding(e4));
  voice->FinishNote(e4, 0.1f, 0.05f, 0.05f);
  const auto fade = voice->Info(e4)->FadeVolumeRoutine;
  voice->FinishNote(e4, 5.0f, 0.05f, 0.05f);
  // The same routine handle shows that the longer fade of the second call was ignored and not
  // started in place of the first.
  EXPECT_EQ(voice->Info(e4)->FadeVolumeRoutine, fade);
  // Ten frames are about 0.21 s, far short of the 5.0 passed to the second call.
  Step(10);
  EXPECT_FALSE(voice->IsSounding(e4));
  EXPECT_EQ(voice->SourcesInUse(), 0u);
}

TEST_F(VoicePlayerTest, MissingClipsAreSilentAndManyNotesMakeMoreSources) {
  voice->Play(Pitch(12, 0, 0), 1.0f, 0.1f, 0.1f);
  EXPECT_FALSE(voice->IsSounding(Pitch(12, 0, 0)));
  EXPECT_EQ(voice->SourcesInUse(), 0u);
  // Five different tones with no frame run between them, so none can free its two sources: ten in
  // use.
  for (int s = 0; s < 5; ++s) voice->Play(Pitch(4, s, 0), 2.0f, 0.1f, 0.1f);
  EXPECT_EQ(voice->SourcesInUse(), 10u);
  EXPECT_GE(voice->SourceCount(), 10u);
  // A volume change reaches every source, sounding ones too.
  Events::Raise(NotesVolumeChangeEvent{{0.6f}});
  EXPECT_FLOAT_EQ(voice->VoiceVolume(), 0.1f);
  // Nothing has been rendered since Play, so this loop source is still waiting behind its attack
  // and must get the new volume all the same.
  EXPECT_FLOAT_EQ(voice->Info(Pitch(4, 0, 0))->LoopAudioSource->volume(), 0.1f);
  // Takes effect at once: the counts are checked without another step.
  voice->SetSilence();
  EXPECT_EQ(voice->SourcesInUse(), 0u);
  EXPECT_FALSE(voice->IsSounding(Pitch(4, 0, 0)));
}

TEST_F(VoicePlayerTest, AShortNoteFadesOverItsSecondHalf) {
  const Pitch g4(4, 4, 0);
  voice->Play(g4, 0.2f, 0.1f, 0.1f);
  const float v = voice->VoiceVolume();
  // Seven frames are 0.149 s, past the halfway point at 0.1 s but before the end at 0.2 s, so the
  // volume must lie strictly between zero and full.
  Step(7);  // 0.15 s: fading
  const float mid = voice->Info(g4)->InitialAudioSource->volume();
  EXPECT_LT(mid, v);
  EXPECT_GT(mid, 0.0f);
  // Thirteen frames in all, about 0.28 s, which is past the note's end.
  Step(6);
  EXPECT_FALSE(voice->IsSounding(g4));
}

}  // namespace
