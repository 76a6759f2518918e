#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded audio: interleaved float samples, a channel count and a sample rate. Immutable once
// made, shared by the sources that play it.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

  // Decodes a WAV file (any format SDL reads); null and a logged error when it cannot.
  [[nodiscard]] static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file);
  [[nodiscard]] static std::shared_ptr<const AudioClip> FromWavBytes(std::string name, const std::vector<uint8_t>& bytes);
  // The WAV resource at `path` (without extension) under the assets folder, cached; null when missing.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Load(const std::string& path);
  static void ClearCache();

  [[nodiscard]] const std::string& name() const { return name_; }
  // Sample frames (samples per channel).
  [[nodiscard]] int64_t samples() const { return frames_; }
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return frequency_; }
  // Seconds.
  [[nodiscard]] double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  [[nodiscard]] const float* data() const { return data_.data(); }
  // The sample of `channel` at `frame`.
  [[nodiscard]] float Sample(int64_t frame, int channel) const { return data_[static_cast<size_t>(frame * channels_ + channel)]; }

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
  int64_t frames_;
};

}  // namespace engine
