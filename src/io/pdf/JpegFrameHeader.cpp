#include "io/pdf/JpegFrameHeader.h"

namespace melodeck {

std::optional<JpegFrameHeader> JpegFrameHeader::Read(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
    // Start-of-frame markers: C0 to CF but the Huffman-table, extension and arithmetic ones.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 8) return std::nullopt;
      const uint8_t* frame = &bytes[at + 4];
      JpegFrameHeader header;
      header.bitsPerComponent = frame[0];
      header.height = frame[1] << 8 | frame[2];
      header.width = frame[3] << 8 | frame[4];
      header.components = frame[5];
      return header;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data or the end, no frame before
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace melodeck
