#pragma once

namespace melodeck {

// The window function applied to samples before a spectrum is taken.
enum class FFTWindow {
  Rectangular = 0,
  Triangle = 1,
  Hamming = 2,
  Hanning = 3,
  Blackman = 4,
  BlackmanHarris = 5,
};

}  // namespace melodeck
