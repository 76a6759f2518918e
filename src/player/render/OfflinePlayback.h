#pragma once

#include <memory>
#include <vector>

#include "player/IPlayedScore.h"
#include "player/midi/MidiShortMessage.h"
#include "score/Score.h"

namespace engine {
class GameObject;
}

namespace melodeck {

class MetronomePlayer;
class SheetPlayer;
class SoftwareSynth;

// Plays a score without a sound card or a drawing: the mixer renders a fixed number of frames
// after every engine frame, so the output is sample-exact and the same on every run. Needs a
// running engine with a fixed frame time of `framesPerStep` / `sampleRate` seconds.
class OfflinePlayback {
 public:
  struct Options {
    int sampleRate = 48000;
    int framesPerStep = 1024;
    int polyphony = 0;  // 0: the output's default
    size_t messageLog = 0;
  };

  OfflinePlayback(ScorePtr score, Options options);
  // Plays what a drawn score shows, following its reloads.
  OfflinePlayback(IPlayedScore& drawn, Options options);
  ~OfflinePlayback();
  OfflinePlayback(const OfflinePlayback&) = delete;
  OfflinePlayback& operator=(const OfflinePlayback&) = delete;

  [[nodiscard]] bool ready() const { return ready_; }
  [[nodiscard]] SheetPlayer& player() { return *player_; }
  [[nodiscard]] MetronomePlayer& metronome() { return *metronome_; }
  // The score played when none is drawn.
  [[nodiscard]] UndrawnScore& undrawnScore() { return undrawn_; }
  [[nodiscard]] SoftwareSynth* synth() const;
  [[nodiscard]] float FrameSeconds() const;

  // Renders what the queued messages start, then runs one engine frame; the frame's messages
  // take effect at the start of the next block.
  void Step();
  // Steps until the player stops or `maxSeconds` of output exist; then `tailSeconds` more.
  void RunUntilStopped(double maxSeconds, double tailSeconds);
  [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }
  [[nodiscard]] std::vector<LoggedMidiMessage> MessageLog() const;

 private:
  void RenderBlock();
  void SetUp(IPlayedScore& played);

  Options options_;
  bool ready_ = false;
  UndrawnScore undrawn_;
  engine::GameObject* root_ = nullptr;
  SheetPlayer* player_ = nullptr;
  MetronomePlayer* metronome_ = nullptr;
  std::vector<float> samples_;
  std::vector<float> block_;
};

}  // namespace melodeck
