#pragma once

#include <cstdint>
#include <random>

namespace melodeck::Functional {

// A source of uniform random numbers; code that chooses at random takes one so that tests can
// inject their own.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  [[nodiscard]] virtual int Range(int minInclusive, int maxExclusive) = 0;
  // A uniform float in [0, 1], both ends included.
  [[nodiscard]] virtual float Value() = 0;

  // The process-wide source, seeded once from the platform.
  [[nodiscard]] static RandomSource& Shared();
};

// A seedable generator: the same seed gives the same numbers.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  // Seeded from the platform, differently on each construction.
  SeededRandom();

  [[nodiscard]] int Range(int minInclusive, int maxExclusive) override;
  [[nodiscard]] float Value() override;

 private:
  std::mt19937 engine_;
};

}  // namespace melodeck::Functional
