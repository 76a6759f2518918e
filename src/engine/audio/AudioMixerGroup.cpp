/*
 * Clamps a group's gain to zero or more and hands it to the mixer.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixerGroup::set_volume(float volume) {
  volume_ = std::max(0.0f, volume);
  AudioMixer::Instance().SetGroupVolume(index_, volume_);
}

}  // namespace engine
