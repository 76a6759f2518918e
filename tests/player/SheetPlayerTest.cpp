/*
 * Plays small scores through an offline engine, one 1024-sample block a step, and checks which
 * MIDI notes come out, in which block and on which channel. In most tests Make builds the
 * playback, Start records the current frame as time zero and begins play, RunSeconds or RunToEnd
 * steps the engine, and Notes filters the message log. Looping, speed, count-off and metronome are
 * set between Make and Start, because Make builds a new player. Notes leaves out channel 15, where
 * the metronome clicks, unless it is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/Events.h"
#include "player/IPlayedScore.h"
#include "player/events/SheetEndPlayingEvent.h"
#include "player/events/SheetPlayerStopEvent.h"
#include "player/midi/MidiChannels.h"
#include "player/voices/MetronomePlayer.h"
#include "player/voices/MidiSoundGenerator.h"
#include "player/voices/VoicePlayer.h"
#include "score/settings/ScoreSettings.h"
#include "player/support/PlaybackFixture.h"
#include "player/support/PlayerScores.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace player_test;

namespace {

class SheetPlayerTest : public PlaybackFixture {
 protected:
  // MarkStart comes first, so that the frames Notes returns count from the block in which this
  // play begins. A -1 leaves that bound of the range open: with all four at -1 the whole score
  // plays.
  void Start(int sm = -1, float st = -1, int em = -1, float et = -1) {
    MarkStart();
    player().Play(sm, st, em, et);
  }
  std::vector<int> Keys() const {
    std::vector<int> keys;
    for (const auto& n : Notes(true)) keys.push_back(n.key);
    return keys;
  }
};

// The MIDI key of measure m's notes in NumberedScore.
int KeyOf(int measure) { return 48 + measure + 12; }

TEST_F(SheetPlayerTest, NoteOnsAndOffsFollowTheTimelineToTheSample) {
  Make(NumberedScore(3));
  Start();
  RunToEnd();
  const auto ons = Notes(true);
  const auto offs = Notes(false);
  ASSERT_EQ(ons.size(), 12u);
  for (size_t i = 0; i < ons.size(); ++i) {
    ExpectAt(ons[i].frame, 0.5 * static_cast<double>(i), "note-on");
    EXPECT_EQ(ons[i].key, KeyOf(static_cast<int>(i / 4)));
    EXPECT_EQ(ons[i].velocity, 204);  // 80 x 255/80 x 0.8
  }
  // Each note is released 0.1 s before its written end.
  ASSERT_EQ(offs.size(), 12u);
  // The offs pair with the ons by index because a note is released before the next one is struck.
  // A release takes effect on a block, so one block, about 21 ms, is the tolerance.
  for (size_t i = 0; i < offs.size(); ++i) {
    EXPECT_EQ(offs[i].key, ons[i].key);
    EXPECT_NEAR(static_cast<double>(offs[i].frame) / kRate, 0.5 * static_cast<double>(i) + 0.4, kFrame) << i;
  }
}

TEST_F(SheetPlayerTest, RepeatsWithFirstAndSecondEndingsPlayOneTwoOneTwoThree) {
  // |: 0 [1. 1 :| [2. 2 : the measures sound 0 1 0 2; with no repeat start 0 1 :| 2 sounds 0 1 0 1 2.
  struct Case {
    bool startSign;
    int endings;
    std::vector<int> measures;
  } cases[] = {{false, 0, {0, 1, 0, 1, 2}}, {true, 1, {0, 1, 0, 2}}};
  for (const auto& c : cases) {
    auto score = NumberedScore(3);
    auto& m = score->AllStaves[0]->Measures;
    m[0]->HasRepeatStart = c.startSign;
    m[1]->HasRepeatEnd = true;
    if (c.endings) {
      m[1]->RepeatEndingNumber = 1;
      m[2]->RepeatEndingNumber = 2;
    }
    Make(score);
    Start();
    RunToEnd();
    const auto ons = Notes(true);
    ASSERT_EQ(ons.size(), c.measures.size() * 4);
    for (size_t i = 0; i < ons.size(); ++i) {
      EXPECT_EQ(ons[i].key, KeyOf(c.measures[i / 4])) << i;
      ExpectAt(ons[i].frame, 0.5 * static_cast<double>(i));
    }
    // Make constructs the new playback before its assignment would destroy the old one, so the old
    // one has to go first or two would exist at once.
    playback.reset();
  }
}

TEST_F(SheetPlayerTest, SpeedsScaleTheTimeline) {
  for (float speed : {0.25f, 4.0f}) {
    Make(NumberedScore(2));
    player().SetPlayingSpeed(speed);
    Start();
    RunToEnd();
    const auto ons = Notes(true);
    ASSERT_EQ(ons.size(), 8u) << speed;
    for (size_t i = 0; i < ons.size(); ++i) ExpectAt(ons[i].frame, 0.5 * static_cast<double>(i) / speed, "speed");
    playback.reset();
  }
}

TEST_F(SheetPlayerTest, LoopedRangeStartsOverWithoutEvents) {
  Make(NumberedScore(4));
  int stops = 0;
  auto listener = EventListener<SheetPlayerStopEvent>::Make([&](const SheetPlayerStopEvent&) { ++stops; });
  Events::AddListener(listener);
  player().IsLooping = true;
  Start(1, 2.0f, 2, -1);  // beats 3-4 of measure 1 and all of measure 2: 3 s a pass
  // Three passes of six notes end at 9.0 s, where the fourth pass strikes its first note. The step
  // count rounds up to 446 blocks, numbered 0 to 445, while the note due at 9.5 s would fall in
  // block 446: hence 19 notes.
  RunSeconds(9.5);
  const auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 19u);
  for (size_t i = 0; i < ons.size(); ++i) {
    const size_t inPass = i % 6;
    ExpectAt(ons[i].frame, 3.0 * static_cast<double>(i / 6) + 0.5 * static_cast<double>(inPass), "loop");
    EXPECT_EQ(ons[i].key, KeyOf(inPass < 2 ? 1 : 2));
  }
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(player().IsStopped());
  Events::RemoveListener(listener);
}

TEST_F(SheetPlayerTest, PauseAndResumeGoOnWhereTheRunStood) {
  Make(NumberedScore(2));
  Start();
  RunSeconds(0.75);  // inside the second note
  player().Pause();
  EXPECT_FALSE(player().IsPlaying());
  EXPECT_FALSE(player().IsStopped());
  RunSeconds(2.0);
  const size_t before = Notes(true).size();
  EXPECT_EQ(before, 2u);
  // Samples are interleaved stereo, so half their number is the frame count; taking off firstFrame
  // matches the frames from Notes.
  const int64_t resumed = static_cast<int64_t>(playback->Samples().size() / 2) - firstFrame;
  player().Resume();
  RunToEnd();
  const auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 8u);  // the interrupted note is not struck again
  // Play stood at 0.75 s: the third note comes 0.25 s of play after the resume.
  EXPECT_NEAR(static_cast<double>(ons[2].frame - resumed) / kRate, 0.25, kFrame * 2);
  for (size_t i = 3; i < ons.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(ons[i].frame - ons[2].frame) / kRate, 0.5 * static_cast<double>(i - 2), kFrame);
  }
  // The pause silenced everything.
  bool allSoundOff = false;
  // Control change 120 is MIDI's All Sound Off. The mask drops the channel bits, so the message
  // counts on whichever channel it was sent.
  for (const auto& m : playback->MessageLog()) allSoundOff |= (m.Message.Command & 0xF0) == 0xB0 && m.Message.Data1 == 120;
  EXPECT_TRUE(allSoundOff);
}

TEST_F(SheetPlayerTest, CountOffClicksEveryBeatOfOneMeasureBeforePlay) {
  Make(NumberedScore(1));
  player().DoCountdown = true;
  Start();
  RunToEnd();
  const auto clicks = Notes(true, 15);
  ASSERT_EQ(clicks.size(), 4u);
  for (size_t i = 0; i < clicks.size(); ++i) {
    ExpectAt(clicks[i].frame, 0.5 * static_cast<double>(i), "click");
    EXPECT_EQ(clicks[i].key, i == 0 ? 52 : 48);
    EXPECT_EQ(clicks[i].velocity, 153);  // 60 x 255/80 x 0.8, truncated
  }
  const auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 4u);
  ExpectAt(ons[0].frame, 2.0, "first note after the count-off");
}

TEST_F(SheetPlayerTest, MetronomeClicksEachMeasureWhileOn) {
  Make(NumberedScore(2));
  player().UseMetronome = true;
  Start(0, 0.4f, -1, -1);  // the first click is the next beat, a plain one
  RunToEnd();
  const auto clicks = Notes(true, 15);
  // Starting 0.4 beats in leaves 0.6 beats, 0.3 s, to the next beat. Measure 0 still has three
  // beats to click and measure 1 has four, seven in all; the downbeat of measure 1 comes 3.6
  // beats, 1.8 s, after the start.
  ASSERT_EQ(clicks.size(), 7u);
  EXPECT_EQ(clicks[0].key, 48);
  ExpectAt(clicks[0].frame, 0.3, "first click");
  EXPECT_EQ(clicks[3].key, 52);  // the second measure's first beat
  ExpectAt(clicks[3].frame, 1.8, "downbeat");
}

TEST_F(SheetPlayerTest, APausedMetronomeKeepsItsPlaceAndPlayOnlyResumesIt) {
  Make(NumberedScore(1));
  auto& metronome = playback->metronome();
  MarkStart();
  metronome.Play(TimeSignature(4, 4), 120, 0.0f, -1.0f);
  RunSeconds(0.3);
  metronome.Pause();
  RunSeconds(2.0);
  EXPECT_EQ(Notes(true, 15).size(), 1u);
  const double resumed = static_cast<double>(playback->Samples().size() / 2 - static_cast<size_t>(firstFrame)) / kRate;
  metronome.Play(TimeSignature(3, 4), 60, 0.0f, -1.0f);  // the running routine goes on as it was
  RunSeconds(3.0);
  const auto clicks = Notes(true, 15);
  // The routine keeps its four beats at 120 bpm. Had the second call's 60 bpm been taken, clicks 1
  // and 3 would lie two seconds apart instead of one.
  ASSERT_EQ(clicks.size(), 4u);
  EXPECT_NEAR(static_cast<double>(clicks[1].frame) / kRate, resumed + 0.2, 2 * kFrame);
  EXPECT_NEAR(static_cast<double>(clicks[3].frame - clicks[1].frame) / kRate, 1.0, kFrame);
}

TEST_F(SheetPlayerTest, EditDuringPlaybackGoesOnFromTheSameMeasureAndTime) {
  auto score = NumberedScore(3);
  Make(score);
  Start();
  RunSeconds(2.6);  // measure 1, inside beat 2
  // An edit changes the rest of the measure and appends one; the sheet reloads.
  auto& m1 = *score->AllStaves[0]->Measures[1];
  // The third note of measure 1 is due at 3.0 s, so this change still lies ahead of the play
  // position. It is note 6 of the run, and pitch 70 sounds as key 82.
  m1.Notes[2]->Pitch = P(70);
  score->AllStaves[0]->Measures.push_back(Measure::Copy(*score->AllStaves[0]->Measures[2]));
  playback->undrawnScore().Reload();
  RunToEnd();
  const auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 16u);
  EXPECT_EQ(ons[6].key, 82);
  for (size_t i = 0; i < ons.size(); ++i) ExpectAt(ons[i].frame, 0.5 * static_cast<double>(i), "after the edit");
}

TEST_F(SheetPlayerTest, EndOfRangeStopsAndReportsTheEnd) {
  Make(NumberedScore(1));
  std::vector<std::string> events;
  auto stop = EventListener<SheetPlayerStopEvent>::Make([&](const SheetPlayerStopEvent&) { events.push_back("stop"); });
  auto end = EventListener<SheetEndPlayingEvent>::Make([&](const SheetEndPlayingEvent&) { events.push_back("end"); });
  Events::AddListener(stop);
  Events::AddListener(end);
  Start();
  RunToEnd();
  EXPECT_TRUE(player().IsStopped());
  EXPECT_EQ(events, (std::vector<std::string>{"stop", "end"}));
  Events::RemoveListener(stop);
  Events::RemoveListener(end);
}

TEST_F(SheetPlayerTest, TiesHoldOneSoundAndEndWhereTheTiedNotesEnd) {
  auto score = NumberedScore(2);
  auto& m = score->AllStaves[0]->Measures;
  // Beat 4 of measure 0 tied to beat 1 of measure 1 (same pitch).
  m[1]->Notes[0]->Pitch = m[0]->Notes[3]->Pitch;
  m[0]->Notes[3]->IsStartOfTie = true;
  m[1]->Notes[0]->IsEndOfTie = true;
  struct Case {
    int sm;
    float st;
    bool looping;
    size_t ons;
  } cases[] = {
      {-1, -1, false, 7},  // played whole: the tie strikes once
      {1, 0.0f, false, 4},  // a run that begins on the tie's end sounds it
  };
  for (const auto& c : cases) {
    Make(score);
    Start(c.sm, c.st, -1, -1);
    RunToEnd();
    // Eight notes are written. Played whole, the tied pair is one strike, which leaves seven; from
    // measure 1 its four notes all sound, the first included, because the strike it would continue
    // was not part of the run.
    EXPECT_EQ(Notes(true).size(), c.ons) << c.sm;
    playback.reset();
  }
  // Played whole, the held note is released 0.1 s before the end of the tie's second note.
  Make(score);
  Start();
  RunToEnd();
  const auto ons = Notes(true);
  const auto offs = Notes(false);
  ASSERT_EQ(ons.size(), 7u);
  EXPECT_EQ(offs[3].key, ons[3].key);
  // Note 3 is struck at 1.5 s and its tie ends at 2.5 s; less the 0.1 s gap, it is held for 0.9 s.
  // Strike and release both round to blocks, hence the wider tolerance.
  EXPECT_NEAR(static_cast<double>(offs[3].frame - ons[3].frame) / kRate, 0.9, kFrame * 1.5);
}

TEST_F(SheetPlayerTest, HeldNoteTiedPastTheRangeIsReleasedWhenTheLoopRestarts) {
  auto score = NumberedScore(2);
  auto& m = score->AllStaves[0]->Measures;
  m[0]->Notes[3]->Pitch = P(55);
  m[1]->Notes[0]->Pitch = P(55);
  m[0]->Notes[3]->IsStartOfTie = true;
  m[1]->Notes[0]->IsEndOfTie = true;
  Make(score);
  player().IsLooping = true;
  Start(0, -1, 0, -1);
  RunSeconds(2.3);
  const auto offs = Notes(false);
  const auto ons = Notes(true);
  ASSERT_GE(ons.size(), 5u);
  const int tiedKey = ons[3].key;
  EXPECT_EQ(tiedKey, 67);
  // ons[4] is the first note of the second pass, due at 2.0 s. The release must come after the
  // strike and at most two blocks past that restart, or the held note would ring on into the next
  // pass.
  const bool released = std::any_of(offs.begin(), offs.end(), [&](const NoteEvent& e) {
    return e.key == tiedKey && e.frame > ons[3].frame && e.frame <= ons[4].frame + 2 * kBlock;
  });
  EXPECT_TRUE(released);
}

TEST_F(SheetPlayerTest, HeldNoteWhoseContinuationAnEditRemovedEndsWhereTheNextNoteStarts) {
  auto score = NumberedScore(2);
  auto& m = score->AllStaves[0]->Measures;
  m[0]->Notes[3]->Pitch = P(55);
  m[1]->Notes[0]->Pitch = P(55);
  m[0]->Notes[3]->IsStartOfTie = true;
  m[1]->Notes[0]->IsEndOfTie = true;
  Make(score);
  Start();
  RunSeconds(1.7);  // the tie's first note sounds
  m[1]->Notes[0]->Pitch = P(57);
  m[1]->Notes[0]->IsEndOfTie = false;
  m[0]->Notes[3]->IsStartOfTie = false;
  playback->undrawnScore().Reload();
  RunToEnd();
  const auto offs = Notes(false);
  const auto held = std::find_if(offs.begin(), offs.end(), [](const NoteEvent& e) { return e.key == 67; });
  ASSERT_NE(held, offs.end());
  // The note was struck as the start of a tie, so its release comes at 2.0 s, where the next note
  // starts, and not at 1.9 s as for an untied note.
  EXPECT_NEAR(static_cast<double>(held->frame) / kRate, 2.0, 2 * kFrame);
}

TEST_F(SheetPlayerTest, ReplacedReleaseNeverCutsTheNoteStruckAfterIt) {
  Make(NumberedScore(1));
  auto& voice = *dynamic_cast<MidiSoundGenerator*>(player().PartsSounds()[0]);
  MarkStart();
  voice.Play(60, 0.1f);
  voice.FinishNote(60, 1.0f);  // replaces the 0.1 s release
  RunSeconds(0.5);
  EXPECT_TRUE(Notes(false).empty());
  // By 1.1 s the second release alone has come: one note-off, not two.
  RunSeconds(0.6);
  EXPECT_EQ(Notes(false).size(), 1u);
  // Out of MIDI's range: no sound and nothing pending.
  voice.Play(116, 0.2f);
  // Sounding adds 12 to the pitch, as KeyOf does, so 116 would be key 128 and -13 key -1, the
  // first values outside MIDI's 0 to 127.
  voice.Play(-13, 0.2f);
  EXPECT_FALSE(voice.HasPendingRelease(116));
  EXPECT_FALSE(voice.HasPendingRelease(-13));
}

TEST_F(SheetPlayerTest, PartsGetTheirChannelsAndMutedPartsStaySilent) {
  std::vector<StaffPtr> staves;
  for (int i = 0; i < 17; ++i) staves.push_back(NumberedScore(1)->AllStaves[0]);
  auto score = ScoreOfStaves(staves);
  score->Parts[3]->Instrument = PartInstrumentType::Drums;
  score->Parts[16]->IsUnmuted = false;
  Make(score);
  std::vector<int> channels;
  for (auto* sound : player().PartsSounds()) channels.push_back(dynamic_cast<MidiSoundGenerator*>(sound)->MidiChannel());
  // Part 3 takes the drum channel 9 without using up a pitched one, so part 4 goes on with 3.
  // Pitched parts skip 9 and 15, which puts part 15 on 16 and part 16 on 17.
  EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17}));
  Start(0, -1, 0, 1.0f);
  RunToEnd();
  std::vector<int> sounding;
  for (const auto& n : Notes(true)) sounding.push_back(n.channel);
  std::sort(sounding.begin(), sounding.end());
  sounding.erase(std::unique(sounding.begin(), sounding.end()), sounding.end());
  EXPECT_EQ(sounding, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}));
}

TEST_F(SheetPlayerTest, PreviewSoundsOnlyWhenNotPlaying) {
  Make(NumberedScore(2));
  const Note note = *score_test::MakeNote(1.0f, P(50));
  MarkStart();
  player().PlayNote(note, 0);
  RunSeconds(0.1);
  EXPECT_EQ(Notes(true).size(), 1u);
  player().Play(-1, -1, -1, -1);
  player().PlayNote(note, 0);
  RunSeconds(0.1);
  EXPECT_EQ(Notes(true).size(), 2u);  // the first note of the run, no preview
  player().Pause();
  player().PlayNote(note, 0);
  RunSeconds(0.1);
  EXPECT_EQ(Notes(true).size(), 3u);
}

TEST_F(SheetPlayerTest, KeyboardStepsAndRestarts) {
  Make(NumberedScore(3));
  player().MoveToAdjacentMeasure(true);  // stopped: nothing happens
  RunSeconds(0.1);
  EXPECT_TRUE(Notes(true).empty());
  Start();
  RunSeconds(0.6);
  player().Pause();
  player().MoveToAdjacentMeasure(true);  // sounds the next measure's first note at once
  RunSeconds(0.1);
  auto ons = Notes(true);
  ASSERT_EQ(ons.size(), 3u);
  EXPECT_EQ(ons.back().key, KeyOf(1));
  // Play while playing starts the run again instead of running two.
  player().Resume();
  Start();
  RunToEnd();
  ons = Notes(true);
  // Start moved firstFrame, so notes struck before the restart now have negative frames. Without
  // them one whole run of twelve must remain; a second run going on beside it would add more.
  std::erase_if(ons, [](const NoteEvent& e) { return e.frame < 0; });
  ASSERT_EQ(ons.size(), 12u);
  ExpectAt(ons.back().frame, 5.5, "restarted run");
}

TEST_F(SheetPlayerTest, RhythmicSheetSoundsEveryNoteAtMiddleCAndOnlyAChordsFirstNote) {
  auto score = NumberedScore(1);
  auto& notes = score->AllStaves[0]->Measures[0]->Notes;
  // The chord's first pitch, 64, differs from 60, so four keys of 60 show both that one note is
  // struck for it and that its written pitch is not used.
  notes[1] = score_test::MakeChord(1.0f, {P(64), P(60), P(55)});
  ScoreSettings::Active->SetUseRhythmicSheet(true);
  Make(score);
  Start();
  RunToEnd();
  // Active is shared state: left on, the switch would carry over into the tests that run
  // afterwards.
  ScoreSettings::Active->SetUseRhythmicSheet(false);
  EXPECT_EQ(Keys(), (std::vector<int>{60, 60, 60, 60}));
}

TEST_F(SheetPlayerTest, SolfegePartsSingThroughTheirVoicePlayer) {
  auto score = NumberedScore(2);
  score->Parts[0]->Instrument = PartInstrumentType::SolfegeVoice;
  Make(score);
  auto* voice = dynamic_cast<VoicePlayer*>(player().PartsSounds()[0]);
  ASSERT_NE(voice, nullptr);
  Start();
  RunSeconds(0.1);
  EXPECT_TRUE(voice->IsSounding(P(48)));
  EXPECT_TRUE(Notes(true).empty());  // nothing goes to the synthesizer
  RunSeconds(2.0);
  EXPECT_FALSE(voice->IsSounding(P(48)));
  EXPECT_TRUE(voice->IsSounding(P(49)));
  player().Stop();
  EXPECT_FALSE(voice->IsSounding(P(49)));
  EXPECT_EQ(voice->SourcesInUse(), 0u);
}

TEST(SheetPlayerSpeeds, TheTableWrapsBothWays) {
  UndrawnScore drawn(NumberedScore(1));  // outlives the engine, whose teardown still calls the player
  testing_support::EngineFixture fx;
  auto* object = engine::GameObject::Create("player");
  // The object stays inactive until scoreObj is set, so that it does not become active without its
  // score.
  object->SetActive(false);
  auto* player = object->AddComponent<SheetPlayer>();
  player->scoreObj = &drawn;
  object->SetActive(true);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    player->IncreasePlayingSpeed();
    seen.push_back(player->PlayingSpeed());
  }
  EXPECT_EQ(seen, (std::vector<float>{1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 0.25f}));
  player->DecreasePlayingSpeed();
  EXPECT_EQ(player->PlayingSpeed(), 4.0f);
}

TEST(MidiChannelsTest, PitchedPartsNeverShareAChannel) {
  std::vector<int> seen;
  for (int i = 0; i < 60; ++i) {
    const auto a = MidiChannels::Pitched(i);
    EXPECT_NE(a.channel % 16, 9) << i;
    EXPECT_NE(a.channel, 15) << i;
    EXPECT_EQ(a.port, a.channel / 16) << i;
    seen.push_back(a.channel);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  // The first bank offers 0 to 8 and 10 to 14, fourteen channels for indexes 0 to 13; index 14 is
  // the first on port 1, channel 16.
  EXPECT_EQ(MidiChannels::Pitched(14), (MidiChannels::Assignment{16, 1}));
}

}  // namespace
