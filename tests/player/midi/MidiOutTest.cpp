/*
 * Sends messages straight to MidiOut, without playing the score, and checks what reaches the
 * synthesizer's log and the rendered audio. SetUp builds a one-measure playback, whose voices set
 * the channel gains. A message waits in the host's list until playback->Step() renders the next
 * block, so a Step comes between sending and reading. The log grows through a test, which is why
 * checks look at its last entries.
 */
#include <gtest/gtest.h>

#include "engine/log/LogType.h"
#include "framework/Events.h"
#include "framework/settings/MetronomeVolumeChangeEvent.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "player/midi/MidiOut.h"
#include "player/midi/MidiSynthesizer.h"
#include "player/midi/SoftwareSynth.h"
#include "player/support/PlaybackFixture.h"
#include "player/support/PlayerScores.h"
#include "player/voices/MetronomePlayer.h"
#include "player/voices/MidiSoundGenerator.h"

using namespace melodeck;
using namespace player_test;

namespace {

class MidiOutTest : public PlaybackFixture {
 protected:
  void SetUp() override { Make(NumberedScore(1)); }
  MidiSoundGenerator& Voice() { return *dynamic_cast<MidiSoundGenerator*>(player().PartsSounds()[0]); }
  int LastVelocity() const {
    const auto ons = Notes(true, -2);
    return ons.empty() ? -1 : ons.back().velocity;
  }
};

TEST_F(MidiOutTest, VelocitiesCarryTheChannelGainOnTheFullScale) {
  // Worked for the last click: 60 x 255/80 x 0.5 is 95.6, cut to 95.
  struct Case {
    float notesVolume;
    float metronomeVolume;
    int note;
    int click;
  } cases[] = {{1.0f, 1.0f, 255, 191}, {0.8f, 0.8f, 204, 153}, {0.0f, 0.5f, 0, 95}};
  for (const auto& c : cases) {
    Events::Raise(NotesVolumeChangeEvent{{c.notesVolume}});
    Events::Raise(MetronomeVolumeChangeEvent{{c.metronomeVolume}});
    MidiOut::NoteOn(60, 80, Voice().MidiChannel());
    playback->Step();
    const auto ons = Notes(true);
    // At volume 0 there is no note-on to compare, since Notes counts velocity 0 as a note-off.
    if (c.note > 0) {
      ASSERT_FALSE(ons.empty());
      EXPECT_EQ(ons.back().velocity, c.note);
    }
    MidiOut::NoteOn(48, 60, 15);
    playback->Step();
    const auto clicks = Notes(true, 15);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().velocity, c.click);
  }
  // A channel no voice set keeps gain 1; a gain that would pass 255 is held at 255.
  MidiOut::NoteOn(60, 80, 40);
  MidiOut::volumes[41] = 4.0f;
  MidiOut::NoteOn(61, 80, 41);
  // The gain goes back before the Step, yet the note still has velocity 255 (80 x 4 = 320, held):
  // the gain is applied when NoteOn is called, not when the block is rendered.
  MidiOut::volumes[41] = 1.0f;
  playback->Step();
  const auto ons = Notes(true);
  ASSERT_GE(ons.size(), 2u);
  EXPECT_EQ(ons[ons.size() - 2].velocity, 80);
  EXPECT_EQ(ons.back().velocity, 255);
  EXPECT_EQ(ons.back().channel, 41);
}

TEST(MidiSynthesizerTest, VelocitiesMapOntoMidisRange) {
  // The full scale of 255 is brought down to 127. Velocity 1 must not fall to 0, because MIDI
  // reads a note-on of velocity 0 as a note-off.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {80, 40}, {153, 76}, {204, 102}, {255, 127}, {300, 127}};
  for (auto [in, out] : cases) EXPECT_EQ(MidiSynthesizer::MapVelocity(in), out) << in;
}

TEST_F(MidiOutTest, ASecondHostIsRefusedAndTheFirstGoesOn) {
  testing_support::LogCapture logs;
  SoftwareSynth* host = SoftwareSynth::Singleton();
  EXPECT_FALSE(SoftwareSynth::Init(kRate, 16));
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
  EXPECT_EQ(SoftwareSynth::Singleton(), host);
  EXPECT_TRUE(SoftwareSynth::PlayEnabled());
  MidiOut::NoteOn(60, 80, 0);
  playback->Step();
  EXPECT_FALSE(Notes(true).empty());
}

TEST_F(MidiOutTest, MessagesAreDroppedAndCountedWhileTheHostIsOffOrFull) {
  SoftwareSynth* host = SoftwareSynth::Singleton();
  playback->Step();  // nothing left pending
  const uint64_t before = SoftwareSynth::DroppedMessages();
  host->set_enabled(false);
  EXPECT_FALSE(SoftwareSynth::PlayEnabled());
  for (int i = 0; i < 10; ++i) MidiOut::NoteOn(60, 80, 0);
  EXPECT_EQ(SoftwareSynth::DroppedMessages(), before + 10);
  host->set_enabled(true);
  // The list is empty here, as the ten earlier messages were dropped and not stored, so exactly
  // the five past the limit are lost: 10 + 5 = 15.
  for (int i = 0; i < SoftwareSynth::kMaxPendingMessages + 5; ++i) MidiOut::NoteOff(60, 0);
  EXPECT_EQ(SoftwareSynth::DroppedMessages(), before + 15);
  playback->Step();
  // The drained list takes messages again.
  MidiOut::NoteOn(62, 80, 0);
  playback->Step();
  EXPECT_EQ(SoftwareSynth::DroppedMessages(), before + 15);
  EXPECT_EQ(Notes(true).back().key, 62);
}

TEST_F(MidiOutTest, RenderedAudioStartsWhereTheNoteOnTookEffect) {
  const auto start = static_cast<int64_t>(playback->Samples().size() / 2);
  RunSeconds(0.1);
  MidiOut::NoteOn(69, 80, 0);
  RunSeconds(0.5);
  const auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 1u);
  const auto& out = playback->Samples();
  // Silence before the frame the note took effect at, sound right after it.
  for (int64_t i = start; i < ons[0].frame; ++i) ASSERT_LT(std::fabs(out[static_cast<size_t>(2 * i)]), 1e-5f) << i;
  float peak = 0.0f;
  // Even indexes are the left channel. 2400 frames are 50 ms, time enough for the note to rise
  // above the threshold.
  for (int64_t i = ons[0].frame; i < ons[0].frame + 2400; ++i) peak = std::max(peak, std::fabs(out[static_cast<size_t>(2 * i)]));
  EXPECT_GT(peak, 0.01f);
}

}  // namespace
