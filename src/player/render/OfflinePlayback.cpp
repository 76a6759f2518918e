/*
 * Drives the mixer, MIDI output and sheet player by hand and collects the output in samples_.
 * SetUp builds the chain, each Step renders one block and then advances the engine by one frame,
 * and RunUntilStopped repeats that up to a time limit. The destructor takes the chain down in
 * reverse order.
 */
#include "player/render/OfflinePlayback.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "player/SheetPlayer.h"
#include "player/midi/MidiOut.h"
#include "player/midi/SoftwareSynth.h"
#include "player/voices/MetronomePlayer.h"

namespace melodeck {

OfflinePlayback::OfflinePlayback(ScorePtr score, Options options) : options_(options), undrawn_(std::move(score)) {
  SetUp(undrawn_);
}

// The player keeps the address of `drawn`, so that score must outlive this object.
OfflinePlayback::OfflinePlayback(IPlayedScore& drawn, Options options) : options_(options) { SetUp(drawn); }

void OfflinePlayback::SetUp(IPlayedScore& played) {
  auto& mixer = engine::AudioMixer::Instance();
  // The mixer starts before the MIDI output because the synthesizer's set-up reads its channels
  // and buffer sizes.
  mixer.Start(engine::AudioOutput::Manual, {options_.sampleRate, 512, 4});
  block_.assign(static_cast<size_t>(options_.framesPerStep * engine::AudioMixer::kChannels), 0.0f);
  ready_ = MidiOut::Start(options_.polyphony > 0 ? options_.polyphony : MidiOut::kPolyphony);
  if (ready_ && options_.messageLog > 0) SoftwareSynth::Singleton()->KeepMessageLog(options_.messageLog);
  root_ = engine::GameObject::Create("Offline Playback");
  metronome_ = root_->AddComponent<MetronomePlayer>();
  // The player wakes when added: its references go in first.
  auto* holder = engine::GameObject::Create("Sheet Player", &root_->transform());
  holder->SetActive(false);
  player_ = holder->AddComponent<SheetPlayer>();
  player_->scoreObj = &played;
  player_->metronome = metronome_;
  holder->SetActive(true);
  player_->SetupBasedOnScorePartsAndStaves();
}

OfflinePlayback::~OfflinePlayback() {
  if (root_ != nullptr) engine::Object::DestroyImmediate(root_);
  MidiOut::Shutdown();
  engine::AudioMixer::Instance().Shutdown();
}

SoftwareSynth* OfflinePlayback::synth() const { return SoftwareSynth::Singleton(); }

float OfflinePlayback::FrameSeconds() const {
  // For example 1024 / 48000, about 0.0213 seconds.
  return static_cast<float>(options_.framesPerStep) / static_cast<float>(options_.sampleRate);
}

void OfflinePlayback::RenderBlock() {
  engine::AudioMixer::Instance().Render(block_.data(), options_.framesPerStep);
  samples_.insert(samples_.end(), block_.begin(), block_.end());
}

void OfflinePlayback::Step() {
  RenderBlock();
  engine::Engine::Instance().Step();
}

void OfflinePlayback::RunUntilStopped(double maxSeconds, double tailSeconds) {
  // Truncating to whole frames before multiplying by the channels keeps the limit on a frame
  // boundary. Steps are whole, so output can pass the limit: 0.5 seconds at 48000 is 24000 frames,
  // reached after 24 steps of 1024, or 24576 frames.
  const auto limit = static_cast<size_t>(maxSeconds * options_.sampleRate) * engine::AudioMixer::kChannels;
  while (!player_->IsStopped() && samples_.size() < limit) Step();
  // The tail counts from the length actually reached, not from the limit.
  const auto tail = samples_.size() + static_cast<size_t>(tailSeconds * options_.sampleRate) * engine::AudioMixer::kChannels;
  while (samples_.size() < tail) Step();
}

// Without a host the log is empty.
std::vector<LoggedMidiMessage> OfflinePlayback::MessageLog() const {
  SoftwareSynth* host = synth();
  return host != nullptr ? host->MessageLog() : std::vector<LoggedMidiMessage>{};
}

}  // namespace melodeck
