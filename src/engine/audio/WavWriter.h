#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes interleaved float samples as a 16-bit PCM WAV file (atomically), clipping to -1..1.
class WavWriter {
 public:
  [[nodiscard]] static std::vector<uint8_t> Encode16(const std::vector<float>& interleaved, int channels, int rate);
  static void Write16(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels, int rate);
};

}  // namespace engine
