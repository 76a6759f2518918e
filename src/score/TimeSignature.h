#pragma once

#include <string>

namespace melodeck {

class TimeSignature {
 public:
  int NBeats = 4;
  // The lower number, a power of two from 1 to 256.
  int Beat = 4;
  // Quarter-note value of one beat.
  float BeatValue = 1.0f;

  TimeSignature() = default;
  TimeSignature(int nBeats, int beat);

  // The measure's capacity in quarter notes.
  [[nodiscard]] float Length() const { return BeatValue * static_cast<float>(NBeats); }
  [[nodiscard]] float StrongBeatInterval() const;
  [[nodiscard]] float BeatUnitLength() const;
  [[nodiscard]] float BeatSubUnitLength() const;
  [[nodiscard]] bool Equals(const TimeSignature& other) const { return *this == other; }
  [[nodiscard]] int GetHashCode() const;
  [[nodiscard]] std::string ToString() const { return std::to_string(NBeats) + "/" + std::to_string(Beat); }

  bool operator==(const TimeSignature& o) const { return NBeats == o.NBeats && BeatValue == o.BeatValue; }
};

}  // namespace melodeck
