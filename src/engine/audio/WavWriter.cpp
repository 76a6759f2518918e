/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * call. The helpers shift bytes out lowest first, giving the little-endian order RIFF needs on any
 * host.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/io/FileSystem.h"

namespace engine {

std::vector<uint8_t> WavWriter::Encode16(const std::vector<float>& interleaved, int channels, int rate) {
  std::vector<uint8_t> b;
  b.reserve(44 + interleaved.size() * 2);
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  tag("RIFF");
  // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint16_t>(channels));
  put32(static_cast<uint32_t>(rate));
  // Bytes per second: 48000 Hz stereo gives 192000.
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint16_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float s : interleaved) {
    // Clamping before scaling keeps the cast in range; -1.0 becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(static_cast<uint16_t>(v));
  }
  return b;
}

void WavWriter::Write16(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
                        int rate) {
  FileSystem::WriteAllBytesAtomic(file, Encode16(interleaved, channels, rate));
}

}  // namespace engine
