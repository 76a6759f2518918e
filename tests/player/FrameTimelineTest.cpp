#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "player/render/OfflinePlayback.h"
#include "player/support/PlayerScores.h"
#include "score/support/ScoreBuilders.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using namespace player_test;

namespace {

// Frames of 1/64 s: 750 samples at 48 kHz. The MIDI messages of the play run as "frame what",
// in the order they were sent; frame 0 is the one in which Play was called.
class FrameTimelineTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 48000;
  static constexpr int kSamplesPerFrame = 750;

  FrameTimelineTest() : fx_(Options()) { UserSettings::Active = UserSettings::GetDefault(); }
  ~FrameTimelineTest() override {
    playback.reset();
    UserSettings::Active.reset();
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.fixedDeltaTime = 1.0f / 64.0f;
    return o;
  }

  void Make(ScorePtr score) {
    playback = std::make_unique<OfflinePlayback>(std::move(score),
                                                 OfflinePlayback::Options{kRate, kSamplesPerFrame, 0, 1 << 14});
    ASSERT_TRUE(playback->ready());
    // The voices and the metronome set themselves up; their messages go out before the run.
    playback->Step();
    playback->Step();
    start_ = static_cast<int64_t>(playback->Samples().size() / 2);
  }
  SheetPlayer& player() { return playback->player(); }

  // Runs frames 1 to `last` of the run (frame 0 is the one Play was called in).
  void RunTo(int last) {
    while (Frame() < last) playback->Step();
  }
  void RunToEnd() {
    while (!player().IsStopped() && Frame() < 64 * 60) playback->Step();
  }
  [[nodiscard]] int Frame() const {
    return static_cast<int>((static_cast<int64_t>(playback->Samples().size() / 2) - start_) / kSamplesPerFrame);
  }

  // Every message of the run, one line each; an all-sound-off on the channels is one "silence".
  std::vector<std::string> Timeline() {
    playback->Step();  // a frame's messages reach the log when the next block renders
    std::vector<std::string> lines;
    for (const auto& m : playback->MessageLog()) {
      const int64_t frame = (m.Frame - start_) / kSamplesPerFrame;
      if (m.Frame < start_) continue;
      const int command = m.Message.Command & 0xF0;
      const std::string at = std::to_string(frame) + " ";
      std::string line;
      if (command == 0x90 && m.Message.Data2 > 0) {
        line = at + "on " + std::to_string(m.Message.Data1);
      } else if (command == 0x80 || command == 0x90) {
        line = at + "off " + std::to_string(m.Message.Data1);
      } else if (command == 0xB0 && m.Message.Data1 == 120) {
        line = at + "silence";
        if ((m.Message.Command & 15) != 0) continue;  // one line for the 16 channels
      } else {
        line = at + "message " + std::to_string(m.Message.Command);
      }
      lines.push_back(line);
    }
    return lines;
  }

  testing_support::EngineFixture fx_;
  std::unique_ptr<OfflinePlayback> playback;
  int64_t start_ = 0;
};

// Calls Play from its Update, as the toolbar does within a frame.
class PlayInUpdate : public engine::Component {
 public:
  SheetPlayer* player = nullptr;
  void Update() override {
    if (player != nullptr) player->Play(-1, -1, -1, -1);
    player = nullptr;
  }
};

NotePtr Tied(NotePtr note, bool start, bool end) {
  note->IsStartOfTie = start;
  note->IsEndOfTie = end;
  return note;
}

TEST_F(FrameTimelineTest, ARepeatedKeyIsReleasedBeforeItIsStruckAgainAndTheLastReleaseBeforeTheSilence) {
  // Eight eighth-note C4s in 4/4 at 120 bpm: 0.25 s, 16 frames, each.
  std::vector<NotePtr> eighths;
  for (int i = 0; i < 8; ++i) eighths.push_back(score_test::MakeNote(0.5f, P(48)));
  std::vector<std::string> expected = {"0 on 60"};
  for (int frame = 16; frame <= 112; frame += 16) {
    expected.push_back(std::to_string(frame) + " off 60");
    expected.push_back(std::to_string(frame) + " on 60");
  }
  expected.push_back("128 off 60");
  expected.push_back("128 silence");
  {
    SCOPED_TRACE("played between frames");
    Make(ScoreOfStaves({StaffOfMeasures({eighths})}));
    player().Play(-1, -1, -1, -1);
    RunToEnd();
    EXPECT_EQ(Timeline(), expected);
    playback.reset();
  }
  {
    // The frame Play is called in takes no time from the run.
    SCOPED_TRACE("played from an update, inside frame 0");
    Make(ScoreOfStaves({StaffOfMeasures({eighths})}));
    engine::GameObject::Create("Play Button")->AddComponent<PlayInUpdate>()->player = &player();
    // This step renders a block and then runs the frame Play is called in: that frame is 0.
    playback->Step();
    start_ += kSamplesPerFrame;
    RunToEnd();
    EXPECT_EQ(Timeline(), expected);
  }
}

TEST_F(FrameTimelineTest, ATieEndWhoseStartDoesNotSoundStaysSilent) {
  // A half C4 tied to a half C4. The tie end's release (0.9 s, 58 frames) still goes out.
  auto tiedHalves = [] {
    return ScoreOfStaves({StaffOfMeasures(
        {{Tied(score_test::MakeNote(2.0f, P(48)), true, false), Tied(score_test::MakeNote(2.0f, P(48)), false, true)}})});
  };
  {
    SCOPED_TRACE("played from time 1.0");
    Make(tiedHalves());
    player().Play(0, 1.0f, -1, -1);
    RunToEnd();
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"90 off 60", "96 silence"}));
    playback.reset();
  }
  {
    SCOPED_TRACE("paused inside the first half, resumed");
    Make(tiedHalves());
    player().Play(-1, -1, -1, -1);
    RunTo(32);
    player().Pause();
    RunTo(52);
    player().Resume();
    // Frame 53 continues without taking time; the tie end is due 32 frames later.
    RunToEnd();
    EXPECT_EQ(Timeline(),
              (std::vector<std::string>{"0 on 60", "32 silence", "53 silence", "143 off 60", "149 silence"}));
    playback.reset();
  }
  {
    SCOPED_TRACE("played from the tie end's onset");
    Make(tiedHalves());
    player().Play(0, 2.0f, -1, -1);
    RunToEnd();
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"0 on 60", "58 off 60", "64 silence"}));
  }
}

TEST_F(FrameTimelineTest, ALoopRestartReleasesTheHeldNoteOneFrameAfterTheRestart) {
  // [half D4, half C4 tied][whole C4], looping the first measure.
  Make(ScoreOfStaves({StaffOfMeasures({{score_test::MakeNote(2.0f, P(50)), Tied(score_test::MakeNote(2.0f, P(48)), true, false)},
                                       {Tied(score_test::MakeNote(4.0f, P(48)), false, true)}})}));
  player().IsLooping = true;
  player().Play(0, -1, 0, -1);
  RunTo(200);
  player().Stop();
  EXPECT_EQ(Timeline(), (std::vector<std::string>{"0 on 62", "58 off 62", "64 on 60", "128 on 62", "129 off 60",
                                                  "186 off 62", "192 on 60", "200 silence"}));
}

}  // namespace
