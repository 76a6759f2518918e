#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/Events.h"
#include "framework/settings/UserSettings.h"
#include "player/SheetPlayer.h"
#include "player/midi/MidiShortMessage.h"
#include "player/render/OfflinePlayback.h"
#include "support/TestEnvironment.h"

namespace player_test {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;
constexpr double kFrame = static_cast<double>(kBlock) / kRate;

struct NoteEvent {
  int64_t frame;
  int channel;  // 16 x bank + channel
  int key;
  int velocity;  // 0 for a note-off
};

// An engine whose frames each render one block of 1024 samples at 48 kHz, with the player, the
// metronome and the synthesizer of the score.
class PlaybackFixture : public ::testing::Test {
 protected:
  PlaybackFixture() : fx_(Options()) { melodeck::UserSettings::Active = melodeck::UserSettings::GetDefault(); }
  ~PlaybackFixture() override {
    playback.reset();
    melodeck::UserSettings::Active.reset();
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.fixedDeltaTime = static_cast<float>(kFrame);
    return o;
  }

  void Make(melodeck::ScorePtr score, int polyphony = 0) {
    playback = std::make_unique<melodeck::OfflinePlayback>(
        std::move(score), melodeck::OfflinePlayback::Options{kRate, kBlock, polyphony, 1 << 16});
    ASSERT_TRUE(playback->ready());
    playback->Step();  // the voices set their channel gains
  }
  melodeck::SheetPlayer& player() { return playback->player(); }

  void RunSeconds(double seconds) {
    const int steps = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < steps; ++i) playback->Step();
  }
  void RunToEnd(double maxSeconds = 60.0) { playback->RunUntilStopped(maxSeconds, 0.0); }

  // Note-ons (velocity > 0) and note-offs of the log; channel 15 of the first bank is left out
  // unless asked for.
  std::vector<NoteEvent> Notes(bool ons, int onlyChannel = -1) const {
    std::vector<NoteEvent> out;
    for (const auto& m : playback->MessageLog()) {
      const int command = m.Message.Command & 0xF0;
      const int channel = m.Message.Port * 16 + (m.Message.Command & 15);
      if (onlyChannel >= 0 ? channel != onlyChannel : channel == 15) continue;
      const bool on = command == 0x90 && m.Message.Data2 > 0;
      const bool off = command == 0x80 || (command == 0x90 && m.Message.Data2 == 0);
      if ((ons && on) || (!ons && off)) out.push_back({m.Frame - firstFrame, channel, m.Message.Data1, on ? m.Message.Data2 : 0});
    }
    return out;
  }

  // Frames from which the timeline counts (the block where play began).
  void MarkStart() { firstFrame = static_cast<int64_t>(playback->Samples().size() / 2); }

  // The frame of the block in which a note due at `seconds` of play must start: the first block
  // at or after it (either neighbour when it falls on a block boundary).
  static void ExpectAt(int64_t frame, double seconds, const char* what = "") {
    const double blocks = seconds / kFrame;
    const auto expected = static_cast<int64_t>(std::ceil(blocks - 1e-6)) * kBlock;
    const bool boundary = std::fabs(blocks - std::round(blocks)) < 1e-3;
    if (boundary) {
      EXPECT_LE(std::llabs(frame - expected), kBlock) << what << " at " << seconds << " s";
    } else {
      EXPECT_EQ(frame, expected) << what << " at " << seconds << " s";
    }
  }

  testing_support::EngineFixture fx_;
  std::unique_ptr<melodeck::OfflinePlayback> playback;
  int64_t firstFrame = 0;
};

}  // namespace player_test
