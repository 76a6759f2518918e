/*
 * Draws uniform numbers from a Mersenne Twister engine, owned by each generator, and provides one
 * generator for the whole process.
 */
#include "functional/RandomSource.h"

namespace melodeck::Functional {

RandomSource& RandomSource::Shared() {
  static SeededRandom shared;
  return shared;
}

SeededRandom::SeededRandom() : engine_(std::random_device{}()) {}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  // The distribution needs its lower bound not above its upper one.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper bound, hence the -1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float SeededRandom::Value() {
  // 2^24 + 1 equally likely steps, so that both 0 and 1 can come out.
  constexpr uint32_t kSteps = 1u << 24;
  return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, kSteps)(engine_)) / static_cast<float>(kSteps);
}

}  // namespace melodeck::Functional
