/*
 * Derives beat groupings, in quarter notes, from the two numbers of a time signature.
 */
#include "score/TimeSignature.h"

#include <cstdint>

#include "score/LengthTypeExtensions.h"

namespace melodeck {

TimeSignature::TimeSignature(int nBeats, int beat)
    : NBeats(nBeats),
      Beat(beat),
      BeatValue(LengthTypeExtensions::ToFloatValue(LengthTypeExtensions::TypeFromPowerOfTwo(beat))) {}

// 4/4 gives 2, 6/8 gives 1.5 and 3/4 the whole measure, 3.
float TimeSignature::StrongBeatInterval() const {
  if (NBeats < 2) return BeatValue;
  if (NBeats % 3 == 0) return 3 * BeatValue;
  return 2 * BeatValue;
}

float TimeSignature::BeatUnitLength() const {
  // Three beats are excluded, so 3/4 counts single quarters while 6/8 counts dotted ones.
  if (NBeats % 3 == 0 && NBeats != 3) return 3 * BeatValue;
  return BeatValue;
}

float TimeSignature::BeatSubUnitLength() const {
  if (NBeats % 3 == 0) return BeatValue;
  return BeatValue / 2;
}

int TimeSignature::GetHashCode() const {
  return static_cast<int>(static_cast<uint32_t>(NBeats) * 92821u + static_cast<uint32_t>(Beat) + 25803449u);
}

}  // namespace melodeck
