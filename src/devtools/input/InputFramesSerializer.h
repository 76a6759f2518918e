#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "devtools/input/InputFrames.h"

namespace melodeck {

// The recorded-input file: an int32 frame count, then that many frame records, little-endian.
class InputFramesSerializer {
 public:
  // Makes the folder when missing and replaces the file atomically; IOException on failure.
  static void Write(const std::filesystem::path& path, const InputFrames& frames);
  // IOException when the file cannot be read, InputFramesFileException when it is damaged; no
  // partial list comes back.
  [[nodiscard]] static InputFrames Read(const std::filesystem::path& path);

  [[nodiscard]] static std::vector<uint8_t> Encode(const InputFrames& frames);
  [[nodiscard]] static InputFrames Decode(std::span<const uint8_t> bytes);
};

}  // namespace melodeck
