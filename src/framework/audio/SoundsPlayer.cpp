/*
 * Keeps a pool of audio sources behind static calls that go through the one registered player.
 * Playing a sound takes an idle source, or adds one, and tags its entry with the id and stoppable
 * flag that the group calls test later. A fade is a routine whose handle is stored in the entry,
 * and it must be stopped before the source is stopped or reused. Awake has to run first: without a
 * registered player the calls throw, apart from a PlaySound that has nothing to play.
 */
#include "framework/audio/SoundsPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"

namespace melodeck {

using engine::EngineService;

void SoundsPlayer::Awake() {
  // A second player logs an error and gets no sources; the first one stays registered.
  if (instance_ && instance_.get() != this) {
    engine::Debug::LogError("Multiple instances of SoundsPlayer!", this);
    return;
  }
  for (int i = 0; i < StartingPoolSize; ++i) AddSource();
  instance_ = this;
}

void SoundsPlayer::OnDestroy() {
  // Only the registered player clears the reference, so destroying a duplicate leaves the working
  // one in place.
  if (instance_.get() == this) instance_.reset();
}

SoundsPlayer& SoundsPlayer::Instance() {
  if (!instance_) throw std::logic_error("SoundsPlayer is not initialized");
  return *instance_;
}

// The entries are held by pointer, so the returned reference stays valid when the vector grows. A
// new source starts with the current mixer group.
SoundsPlayer::AudioSourceWithID& SoundsPlayer::AddSource() {
  engine::GameObject* container = audioSourcesContainer ? audioSourcesContainer.get() : &gameObject();
  auto* source = container->AddComponent<engine::AudioSource>();
  source->set_outputAudioMixerGroup(mixerGroup_);
  auto entry = std::make_unique<AudioSourceWithID>();
  entry->AudioSource = source;
  audioSources_.push_back(std::move(entry));
  return *audioSources_.back();
}

SoundsPlayer::AudioSourceWithID& SoundsPlayer::GetIdleSource() {
  for (auto& s : audioSources_) {
    // Entries whose source reference is empty are passed over but stay in the pool.
    if (s->AudioSource && !s->AudioSource->isPlaying()) return *s;
  }
  return AddSource();
}

void SoundsPlayer::StopFade(AudioSourceWithID& source) {
  if (source.fadeRoutine.valid()) StopRoutine(source.fadeRoutine);
  source.fadeRoutine = {};
}

void SoundsPlayer::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volume, float delay, float pitch,
                             bool loop, Stoppable stoppable, const std::string& id) {
  // Tested before the player is looked up, so a silent call does not throw when there is no
  // player.
  if (volume <= 0.0f || !clip) return;
  SoundsPlayer& player = Instance();
  AudioSourceWithID& s = player.GetIdleSource();
  // A fade can outlast the sound it was started for, since it waits while the source is not
  // playing. Left running, it would change the volume of the new sound.
  player.StopFade(s);
  engine::AudioSource& source = *s.AudioSource;
  source.set_clip(clip);
  source.set_volume(volume);
  source.set_pitch(pitch);
  source.set_loop(loop);
  // The id stays on the entry after the sound ends, until the source is taken again.
  s.ID = id;
  s.IsUnstoppable = stoppable == Stoppable::Unstoppable;
  if (delay > 0.0f) source.PlayDelayed(delay);
  else source.Play();
}

void SoundsPlayer::StopAllSounds() {
  SoundsPlayer& player = Instance();
  for (auto& s : player.audioSources_) {
    if (s->IsUnstoppable || !s->AudioSource) continue;
    player.StopFade(*s);
    s->AudioSource->Stop();
  }
}

void SoundsPlayer::StopSoundsWithId(const std::string& id) {
  SoundsPlayer& player = Instance();
  for (auto& s : player.audioSources_) {
    if (s->ID != id || s->IsUnstoppable || !s->AudioSource) continue;
    player.StopFade(*s);
    s->AudioSource->Stop();
  }
}

void SoundsPlayer::PauseSoundsWithID(const std::string& id) {
  for (auto& s : Instance().audioSources_) {
    if (s->ID == id && s->AudioSource) s->AudioSource->Pause();
  }
}

void SoundsPlayer::UnPauseSoundsWithID(const std::string& id) {
  for (auto& s : Instance().audioSources_) {
    if (s->ID == id && s->AudioSource) s->AudioSource->UnPause();
  }
}

void SoundsPlayer::SetLoopOnSoundsWithID(const std::string& id, bool loop) {
  for (auto& s : Instance().audioSources_) {
    if (s->ID == id && s->AudioSource) s->AudioSource->set_loop(loop);
  }
}

void SoundsPlayer::FadeSoundsWithId(const std::string& id, float targetVolume, float duration) {
  SoundsPlayer& player = Instance();
  for (auto& s : player.audioSources_) {
    // Only a playing source gets a fade. Unstoppable sounds are not exempt, so fading them to 0
    // stops them as well.
    if (s->ID != id || !s->AudioSource || !s->AudioSource->isPlaying()) continue;
    player.StopFade(*s);
    s->fadeRoutine = player.StartRoutine(Fade(s->AudioSource, targetVolume, duration));
  }
}

void SoundsPlayer::SetMixerGroup(engine::AudioMixerGroup* newMixerGroup) {
  SoundsPlayer& player = Instance();
  // Remembered for the sources the pool adds later; the loop below updates the existing ones.
  player.mixerGroup_ = newMixerGroup;
  for (auto& s : player.audioSources_) {
    if (s->AudioSource) s->AudioSource->set_outputAudioMixerGroup(newMixerGroup);
  }
}

engine::Routine SoundsPlayer::Fade(engine::Ref<engine::AudioSource> source, float targetVolume, float duration) {
  // Source volumes live in [0, 1]; a target outside could never be reached.
  targetVolume = std::clamp(targetVolume, 0.0f, 1.0f);
  if (!source) co_return;
  // Volume change per second, fixed at the start. From 1.0 to 0.0 over 0.5 s it is -2, so a frame
  // of 0.1 s takes 1.0 to 0.8.
  const float rate = duration > 0.0f ? (targetVolume - source->volume()) / duration : 0.0f;
  while (source) {
    // The exact comparison works because the step below sets the volume to the target itself once
    // it would pass it.
    if (source->volume() == targetVolume) {
      if (targetVolume == 0.0f) source->Stop();
      co_return;
    }
    // While the source is not playing, the volume is left alone and the routine waits for the next
    // frame.
    if (source->isPlaying()) {
      if (duration <= 0.0f) {
        source->set_volume(targetVolume);
        // Goes back to the test above without yielding, so a fade with no duration finishes in the
        // same step.
        continue;
      }
      float v = source->volume() + rate * EngineService::deltaTime();
      if ((rate > 0.0f && v > targetVolume) || (rate < 0.0f && v < targetVolume)) v = targetVolume;
      source->set_volume(v);
    }
    co_yield nullptr;
  }
}

}  // namespace melodeck
