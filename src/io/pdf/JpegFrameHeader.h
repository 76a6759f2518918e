#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace melodeck {

// The frame header of a JPEG stream: what a PDF image dictionary states about the data it embeds.
struct JpegFrameHeader {
  int width = 0;
  int height = 0;
  // 1 for grey, 3 for colour.
  int components = 0;
  int bitsPerComponent = 0;

  // The first frame header; none when the bytes are no JPEG stream or end before one.
  [[nodiscard]] static std::optional<JpegFrameHeader> Read(std::span<const uint8_t> bytes);
};

}  // namespace melodeck
