#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "framework/audio/FFTWindow.h"

namespace melodeck {

// Measurements of the audio output. Samples and spectra are read from the mixer's last output
// frames (the mix that contains the source), as many as the arrays hold.
class AudioProcessingUtils {
 public:
  // Channel 0 into samples0; when the source's clip has two or more channels, channel 1 into
  // samples1 and each samples0 value replaced by the mean of both.
  static void FillSamples(const engine::AudioSource& audioSource, std::vector<float>& samples0, std::vector<float>& samples1);
  // The same with magnitude spectra: n bins (n a power of two, 64 to 8192) from the last 2n
  // frames under the window; a full-scale sine gives about 1 in its bin with the rectangular
  // window. Throws std::invalid_argument for another size.
  static void FillSpectrum(const engine::AudioSource& audioSource, std::vector<float>& spectrum0,
                           std::vector<float>& spectrum1, FFTWindow fftWindow);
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

  // The magnitude spectrum of `samples` (a power of two, at least 2) under `window`: half as many
  // bins as samples.
  [[nodiscard]] static std::vector<float> Spectrum(std::vector<float> samples, FFTWindow window);
};

}  // namespace melodeck
