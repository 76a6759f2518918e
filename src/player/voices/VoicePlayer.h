#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/settings/NotesVolumeChangeEvent.h"
#include "player/voices/ISoundPlayer.h"
#include "score/Pitch.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace melodeck {

// Sings the notes of a solfège part from clips: for each tone an initial clip (the sung attack)
// and a loop clip started on the audio clock exactly where the initial one ends; a note ends
// with a linear fade-out. Keeps a small pool of audio sources and a cache of clips.
class VoicePlayer : public engine::Component, public ISoundPlayer {
 public:
  static constexpr float defaultFadeOffset = 0.1f;
  static constexpr float defaultFadeDuration = 0.1f;
  static constexpr float volumeMultiplier = 6.0f;
  static constexpr int startingPoolSize = 4;
  static constexpr const char* kClipFolder = "Sounds/Solfege Voices Base/";

  struct PlayingVoiceInfo {
    engine::AudioSource* InitialAudioSource = nullptr;
    engine::AudioSource* LoopAudioSource = nullptr;
    engine::RoutineHandle FadeVolumeRoutine;
  };

  // Sings `pitch` for `duration` seconds (-1: until FinishNote); the fade lasts `fadeDuration`
  // and begins `fadeOffset` before the end.
  void Play(const Pitch& pitch, float duration, float fadeDuration, float fadeOffset);
  void FinishNote(const Pitch& pitch, float duration, float fadeDuration, float fadeOffset);
  void SetSilence();
  void StopAllSounds();

  // The note name and octave a pitch sings, from its sounding semitone ("Db", 4).
  [[nodiscard]] static std::pair<std::string, int> NoteNameAndOctave(const Pitch& pitch);
  [[nodiscard]] static std::string ToneName(const Pitch& pitch);
  // "Db4 Initial", "Db4 Loop".
  [[nodiscard]] static std::string ClipKey(const Pitch& pitch, bool loop);

  [[nodiscard]] bool IsSounding(const Pitch& pitch) const { return activePitchesDictionary.contains(ToneName(pitch)); }
  [[nodiscard]] size_t SourceCount() const { return audioSources.size(); }
  [[nodiscard]] size_t SourcesInUse() const { return audioSourcesInUse.size(); }
  [[nodiscard]] float VoiceVolume() const { return voiceVolume; }
  [[nodiscard]] const PlayingVoiceInfo* Info(const Pitch& pitch) const;

  engine::AudioMixerGroup* MixerGroup = nullptr;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* NewSource();
  engine::AudioSource* FreeSource();
  engine::AudioSource* StartSound(const std::shared_ptr<const engine::AudioClip>& clip, float volume, double at,
                                  bool loop);
  std::shared_ptr<const engine::AudioClip> Clip(const std::string& key);
  void Release(engine::AudioSource* source);
  static engine::Routine Fade(engine::Ref<VoicePlayer> self, engine::AudioSource* initial, engine::AudioSource* loop,
                              std::string toneName, float duration, float fadeDuration, float fadeOffset);
  void OnNotesVolumeChange(const NotesVolumeChangeEvent& e);

  std::map<std::string, std::shared_ptr<const engine::AudioClip>> soundsCache;
  std::vector<engine::AudioSource*> audioSources;
  std::map<std::string, PlayingVoiceInfo> activePitchesDictionary;
  std::set<engine::AudioSource*> audioSourcesInUse;
  float voiceVolume = 0.0f;
};

}  // namespace melodeck
