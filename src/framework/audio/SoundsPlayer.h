#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace melodeck {

// Whether StopAllSounds and StopSoundsWithId may stop a sound.
enum class Stoppable { Yes, Unstoppable };

// Plays short interface sounds from a growing pool of audio sources, one idle source per sound.
// Sounds may carry an id to stop, pause, resume, loop or fade them as a group. One per scene.
class SoundsPlayer : public engine::Component {
 public:
  static constexpr int StartingPoolSize = 4;

  class AudioSourceWithID {
   public:
    std::string ID;
    engine::Ref<engine::AudioSource> AudioSource;
    bool IsUnstoppable = false;
    engine::RoutineHandle fadeRoutine;
  };

  SoundsPlayer() { receivesUpdates_ = false; }
  // It owns its pool of sources one by one: a sounds player is not copied.
  SoundsPlayer(const SoundsPlayer&) = delete;
  SoundsPlayer& operator=(const SoundsPlayer&) = delete;

  [[nodiscard]] static SoundsPlayer* instance() { return instance_.get(); }

  // Nothing when volume <= 0 or there is no clip; otherwise plays on an idle source, after
  // `delay` seconds when it is positive. A fade still running on the source taken is stopped.
  static void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1.0f, float delay = 0.0f,
                        float pitch = 1.0f, bool loop = false, Stoppable stoppable = Stoppable::Yes,
                        const std::string& id = "");
  static void StopAllSounds();
  static void StopSoundsWithId(const std::string& id);
  static void PauseSoundsWithID(const std::string& id);
  static void UnPauseSoundsWithID(const std::string& id);
  static void SetLoopOnSoundsWithID(const std::string& id, bool loop);
  // Fades every playing sound with the id to `targetVolume` over `duration` seconds; a fade to 0
  // ends by stopping the sound.
  static void FadeSoundsWithId(const std::string& id, float targetVolume, float duration);
  static void SetMixerGroup(engine::AudioMixerGroup* newMixerGroup);

  [[nodiscard]] const std::vector<std::unique_ptr<AudioSourceWithID>>& audioSources() const { return audioSources_; }

  // Receives the audio sources; the player's own object when not set.
  engine::Ref<engine::GameObject> audioSourcesContainer;

  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] static SoundsPlayer& Instance();
  AudioSourceWithID& AddSource();
  AudioSourceWithID& GetIdleSource();
  void StopFade(AudioSourceWithID& source);
  static engine::Routine Fade(engine::Ref<engine::AudioSource> source, float targetVolume, float duration);

  static inline engine::Ref<SoundsPlayer> instance_;
  engine::AudioMixerGroup* mixerGroup_ = nullptr;
  std::vector<std::unique_ptr<AudioSourceWithID>> audioSources_;
};

}  // namespace melodeck
