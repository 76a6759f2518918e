#pragma once

#include <span>

namespace engine {

// Window functions applied before a spectrum is taken.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// Magnitude spectra of sample blocks.
class AudioSpectrum {
 public:
  // Fills `bins` (a power of two, 64..4096 of them) from the FFT of `samples` (twice as many):
  // bin k covers k x rate / (2 x bins) Hz; a full-scale sine on a bin gives about 0.5 there
  // with the rectangular window. Throws std::invalid_argument for other sizes.
  static void Compute(std::span<const float> samples, std::span<float> bins, FFTWindow window);
  [[nodiscard]] static float WindowValue(FFTWindow window, int index, int size);
};

}  // namespace engine
