#pragma once

#include <string>

namespace engine {

// A named output group: every source routed to it is scaled by its gain. Owned by the mixer.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, int index) : name_(std::move(name)), index_(index) {}
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] float volume() const { return volume_; }
  // Takes effect at the next audio block.
  void set_volume(float volume);

 private:
  std::string name_;
  int index_;
  float volume_ = 1.0f;
};

}  // namespace engine
