/*
 * Builds Standard MIDI File bytes piece by piece: Header and Track wrap their content with Chunk,
 * and Join puts the pieces together in the order given.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Hand-made Standard MIDI File bytes for the tests.
namespace midi_test {

using Bytes = std::vector<uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Chunk(const std::string& type, const Bytes& content) {
  Bytes chunk(type.begin(), type.end());
  const auto n = static_cast<uint32_t>(content.size());
  // The length is written high byte first, so 6 bytes of content give 00 00 00 06.
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(n >> shift));
  chunk.insert(chunk.end(), content.begin(), content.end());
  return chunk;
}

inline Bytes Header(int format, int tracks, int division) {
  return Chunk("MThd", {static_cast<uint8_t>(format >> 8), static_cast<uint8_t>(format),
                        static_cast<uint8_t>(tracks >> 8), static_cast<uint8_t>(tracks),
                        static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division)});
}

// The end-of-track event is not appended; callers include kEndOfTrack in the events when they want
// one.
inline Bytes Track(const Bytes& events) { return Chunk("MTrk", events); }

inline const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

}  // namespace midi_test
