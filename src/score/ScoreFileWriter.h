#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace melodeck {

// Little-endian record encoder of the score file: 32-bit integers and floats, one-byte booleans,
// strings as a 7-bit encoded byte count followed by their UTF-8 bytes. Records go into a buffer,
// each in a single step; the buffer grows and keeps every byte, or, given a sink, is handed to the
// sink in blocks.
class ScoreFileWriter {
 public:
  using Sink = std::function<void(std::string_view)>;

  ScoreFileWriter() = default;
  explicit ScoreFileWriter(Sink output) : sink(std::move(output)) {}

  void WriteInt(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
  void WriteFloat(float value) {
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    WriteUInt32(raw);
  }
  void WriteBool(bool value) { *Append(1) = value ? 1 : 0; }
  void WriteString(std::string_view utf8);
  // Hands the bytes still buffered to the sink.
  void Flush();

  // The bytes written (without a sink).
  [[nodiscard]] const std::vector<uint8_t>& Bytes() {
    buffer.resize(used);
    return buffer;
  }
  // The bytes written, moved out (without a sink); the writer is empty afterwards.
  [[nodiscard]] std::vector<uint8_t> TakeBytes() {
    buffer.resize(used);
    used = 0;
    return std::move(buffer);
  }

 private:
  static constexpr size_t kBlock = 1 << 18;

  void WriteUInt32(uint32_t value) {
    uint8_t* at = Append(4);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &value, 4);
    } else {
      for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
  }
  // Room for count more bytes after the ones buffered.
  uint8_t* Append(size_t count) {
    if (buffer.size() - used < count) MakeRoom(count);
    uint8_t* at = buffer.data() + used;
    used += count;
    return at;
  }
  void MakeRoom(size_t count);

  Sink sink;
  // Its first `used` bytes are the ones buffered.
  std::vector<uint8_t> buffer;
  size_t used = 0;
};

}  // namespace melodeck
