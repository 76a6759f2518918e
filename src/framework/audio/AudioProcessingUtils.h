#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSpectrum.h"

namespace melodeck {

// Measurements of an audio source's latest output, as many frames or bins as the arrays hold.
// A source's output is kept from the first read on, so the first reads give silence.
class AudioProcessingUtils {
 public:
  // Channel 0 into samples0; when the source's clip has two or more channels, channel 1 into
  // samples1 and each samples0 value replaced by the mean of both.
  static void FillSamples(engine::AudioSource& audioSource, std::vector<float>& samples0, std::vector<float>& samples1);
  // The same with magnitude spectra under the window (a power of two of 64 to 4096 bins; other
  // sizes throw std::invalid_argument).
  static void FillSpectrum(engine::AudioSource& audioSource, std::vector<float>& spectrum0, std::vector<float>& spectrum1,
                           engine::FFTWindow fftWindow);
  // The square root of the mean of the squared samples (0 for none).
  [[nodiscard]] static float CalculateRmsOfSamples(const std::vector<float>& samples);
  // 20 log10(rms / dbReference); negative infinity for silence.
  [[nodiscard]] static float CalculateAmplitudeOfSamples(const std::vector<float>& samples, float dbReference);
  // Replaces each array by a new one of `size` elements when its length differs.
  template <class T>
  static void CreateStereoArrays(std::vector<T>& values0, std::vector<T>& values1, int size) {
    const auto n = static_cast<size_t>(size < 0 ? 0 : size);
    if (values0.size() != n) values0 = std::vector<T>(n);
    if (values1.size() != n) values1 = std::vector<T>(n);
  }

};

}  // namespace melodeck
