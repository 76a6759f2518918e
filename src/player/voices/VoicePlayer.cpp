/*
 * Sings pitches from recorded clips, each voice being an attack clip followed by a looping clip on
 * a second audio source. Play schedules both on the audio clock and records them in
 * activePitchesDictionary under the tone name; Fade, started by Play or later by FinishNote,
 * lowers the volume, frees the sources and removes the entry. Sources come from a pool that grows
 * when none is free, and audioSourcesInUse reserves them from StartSound to Release. Clips are
 * cached by key after their first load.
 */
#include "player/voices/VoicePlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EngineService.h"
#include "framework/Events.h"
#include "framework/settings/UserSettings.h"
#include "score/NoteUtils.h"

namespace melodeck {

std::pair<std::string, int> VoicePlayer::NoteNameAndOctave(const Pitch& pitch) {
  // Name and octave both come from the sounding semitone, so double accidentals sing in the
  // octave they sound in (C double flat 4 is A sharp 3).
  const int total = pitch.ToTotalSemitones();
  // Division rounds down for negative totals too, which keeps s within 0 to 11: a total of -1
  // gives octave -1 and s 11, where plain integer division would give octave 0.
  const int octave = total >= 0 ? total / 12 : -((-total + 11) / 12);
  const int s = total - 12 * octave;
  // A flat is named after the semitone above it, so B flat (s = 10) takes the name of 11 plus "b".
  // C flat (11) and F flat (4) sound as the naturals B and E and take those plain names.
  if (pitch.Alter == -1 && s != 11 && s != 4) return {NoteUtils::SemitoneToName(s + 1) + "b", octave};
  return {NoteUtils::SemitoneToName(s), octave};
}

std::string VoicePlayer::ToneName(const Pitch& pitch) {
  auto [name, octave] = NoteNameAndOctave(pitch);
  return name + std::to_string(octave);
}

std::string VoicePlayer::ClipKey(const Pitch& pitch, bool loop) {
  return ToneName(pitch) + (loop ? " Loop" : " Initial");
}

void VoicePlayer::Awake() {
  Events::AddListener<NotesVolumeChangeEvent>(
      EventListener<NotesVolumeChangeEvent>::Bind(this, &VoicePlayer::OnNotesVolumeChange));
  for (int i = 0; i < startingPoolSize; ++i) NewSource();
  voiceVolume = (UserSettings::Active ? UserSettings::Active->NotesVolume() : 0.8f) / volumeMultiplier;
}

void VoicePlayer::OnDestroy() {
  Events::RemoveListener<NotesVolumeChangeEvent>(
      EventListener<NotesVolumeChangeEvent>::Bind(this, &VoicePlayer::OnNotesVolumeChange));
}

void VoicePlayer::OnNotesVolumeChange(const NotesVolumeChangeEvent& e) {
  const float v = e.Volume / volumeMultiplier;
  // Sources already sounding change at once, while voiceVolume serves the notes started later.
  for (auto* source : audioSources) source->set_volume(v);
  voiceVolume = v;
}

engine::AudioSource* VoicePlayer::NewSource() {
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->set_outputAudioMixerGroup(MixerGroup);
  audioSources.push_back(source);
  return source;
}

engine::AudioSource* VoicePlayer::FreeSource() {
  for (auto* source : audioSources) {
    // Not playing is not enough to be free: an attack clip that has ended still belongs to its
    // note until Release, because the dictionary entry and Fade hold its pointer.
    if (!source->isPlaying() && !audioSourcesInUse.contains(source)) return source;
  }
  return NewSource();
}

engine::AudioSource* VoicePlayer::StartSound(const std::shared_ptr<const engine::AudioClip>& clip, float volume,
                                             double at, bool loop) {
  engine::AudioSource* source = FreeSource();
  source->set_pitch(1.0f);
  source->set_clip(clip);
  source->set_volume(volume);
  source->set_loop(loop);
  audioSourcesInUse.insert(source);
  source->PlayScheduled(at);
  return source;
}

void VoicePlayer::Release(engine::AudioSource* source) {
  if (source == nullptr) return;
  source->Stop();
  audioSourcesInUse.erase(source);
}

std::shared_ptr<const engine::AudioClip> VoicePlayer::Clip(const std::string& key) {
  if (auto it = soundsCache.find(key); it != soundsCache.end()) return it->second;
  auto clip = engine::AudioClip::Load(kClipFolder + key);
  // A null result is cached as well, so a clip that could not be loaded is not tried again.
  soundsCache[key] = clip;
  return clip;
}

// The result points into the dictionary, so it must not be kept past the end of the note, a new
// Play of the same tone or SetSilence.
const VoicePlayer::PlayingVoiceInfo* VoicePlayer::Info(const Pitch& pitch) const {
  auto it = activePitchesDictionary.find(ToneName(pitch));
  return it == activePitchesDictionary.end() ? nullptr : &it->second;
}

void VoicePlayer::Play(const Pitch& pitch, float duration, float fadeDuration, float fadeOffset) {
  const std::string tone = ToneName(pitch);
  // A tone has one voice at a time. The old fade must stop with its sources, since it would
  // otherwise end by erasing the new note's entry, which has the same key.
  if (auto it = activePitchesDictionary.find(tone); it != activePitchesDictionary.end()) {
    Release(it->second.InitialAudioSource);
    Release(it->second.LoopAudioSource);
    if (it->second.FadeVolumeRoutine.valid()) StopRoutine(it->second.FadeVolumeRoutine);
    activePitchesDictionary.erase(it);
  }
  auto initial = Clip(ClipKey(pitch, false));
  auto loop = Clip(ClipKey(pitch, true));
  if (!initial || !loop) return;
  auto& mixer = engine::AudioMixer::Instance();
  mixer.EnsureStarted();
  // Both clips are placed on the audio clock, so the loop starts on the sample the attack ends
  // on; a device needs one buffer of lead for that.
  const double lead = mixer.output() == engine::AudioOutput::Device
                          ? static_cast<double>(mixer.configuration().bufferFrames) / mixer.sampleRate()
                          : 0.0;
  const double now = mixer.dspTime() + lead;
  // Length of the attack in seconds: 22050 samples at 44100 Hz give 0.5, so the loop is scheduled
  // half a second after the attack.
  const double length = static_cast<double>(initial->samples()) / initial->frequency();
  PlayingVoiceInfo info;
  info.InitialAudioSource = StartSound(initial, voiceVolume, now, false);
  info.LoopAudioSource = StartSound(loop, voiceVolume, now + length, true);
  // stored refers to the dictionary entry, not to the local info, so the fade handle set below is
  // the one that Play and FinishNote find later.
  auto& stored = activePitchesDictionary[tone] = info;
  if (duration != -1.0f) {
    stored.FadeVolumeRoutine = StartRoutine(Fade(engine::Ref<VoicePlayer>(this), info.InitialAudioSource,
                                                 info.LoopAudioSource, tone, duration, fadeDuration, fadeOffset));
  }
}

void VoicePlayer::FinishNote(const Pitch& pitch, float duration, float fadeDuration, float fadeOffset) {
  const std::string tone = ToneName(pitch);
  auto it = activePitchesDictionary.find(tone);
  // The first fade wins: a tone that is not active, or whose fade was already started, is left
  // alone.
  if (it == activePitchesDictionary.end() || it->second.FadeVolumeRoutine.valid()) return;
  auto routine = Fade(engine::Ref<VoicePlayer>(this), it->second.InitialAudioSource, it->second.LoopAudioSource, tone,
                      duration, fadeDuration, fadeOffset);
  it->second.FadeVolumeRoutine = StartRoutine(std::move(routine));
}

engine::Routine VoicePlayer::Fade(engine::Ref<VoicePlayer> self, engine::AudioSource* initial,
                                  engine::AudioSource* loop, std::string toneName, float duration,
                                  float fadeDuration, float fadeOffset) {
  float d = duration;
  float g = fadeDuration;
  float f = fadeOffset;
  // A fade longer than its offset extends the note, so it still begins fadeOffset before duration.
  // With duration 1, fade 0.5 and offset 0.2, d becomes 1.3 and f 0.5: the fade starts at 0.8 s
  // and ends at 1.3 s.
  if (g > f) {
    d += g - f;
    f = g;
  }
  const float v = initial->volume();
  float e = 0.0f;
  while (d >= 0.0f) {
    const float delta = engine::EngineService::deltaTime();
    if (d <= f) {
      // e counts the seconds since the fade began, so k falls from 1 to 0 over g seconds; a zero
      // fade length silences the note at once.
      const float k = g > 0.0f ? std::clamp(1.0f - e / g, 0.0f, 1.0f) : 0.0f;
      e += delta;
      if (initial->isPlaying()) initial->set_volume(v * k);
      loop->set_volume(v * k);
    }
    d -= delta;
    co_yield nullptr;
    // The sources are components of the same game object, so their raw pointers are not touched
    // once the player is gone.
    if (!self) co_return;
  }
  self->Release(initial);
  self->Release(loop);
  self->activePitchesDictionary.erase(toneName);
}

void VoicePlayer::StopAllSounds() {
  for (auto* source : audioSources) source->Stop();
}

void VoicePlayer::SetSilence() {
  StopAllSounds();
  // Fades are dropped together with the entries and reservations; one left running would later
  // stop a source that a new note may have taken.
  StopAllRoutines();
  activePitchesDictionary.clear();
  audioSourcesInUse.clear();
}

}  // namespace melodeck
