/*
 * Reads a source's samples or spectrum into the caller's vectors and reduces samples to a level.
 * Both Fill functions take channel 0 first and fetch channel 1 only for a stereo clip, then
 * average into the first vector. The decibel function builds on the RMS one.
 */
#include "framework/audio/AudioProcessingUtils.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"

namespace melodeck {

namespace {
// A source without a clip counts as mono, so the second vector then keeps its old contents.
bool IsStereo(const engine::AudioSource& source) { return source.clip() && source.clip()->channels() >= 2; }

void MeanInto(std::vector<float>& values0, const std::vector<float>& values1) {
  for (size_t i = 0; i < values0.size() && i < values1.size(); ++i) values0[i] = (values0[i] + values1[i]) * 0.5f;
}
}  // namespace

void AudioProcessingUtils::FillSamples(engine::AudioSource& audioSource, std::vector<float>& samples0,
                                       std::vector<float>& samples1) {
  audioSource.GetOutputData(samples0, 0);
  if (!IsStereo(audioSource)) return;
  audioSource.GetOutputData(samples1, 1);
  MeanInto(samples0, samples1);
}

void AudioProcessingUtils::FillSpectrum(engine::AudioSource& audioSource, std::vector<float>& spectrum0,
                                        std::vector<float>& spectrum1, engine::FFTWindow fftWindow) {
  audioSource.GetSpectrumData(spectrum0, 0, fftWindow);
  if (!IsStereo(audioSource)) return;
  audioSource.GetSpectrumData(spectrum1, 1, fftWindow);
  MeanInto(spectrum0, spectrum1);
}

float AudioProcessingUtils::CalculateRmsOfSamples(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  // Summed in double so that small squares are not lost against a large running total.
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float AudioProcessingUtils::CalculateAmplitudeOfSamples(const std::vector<float>& samples, float dbReference) {
  const float rms = CalculateRmsOfSamples(samples);
  // Silence and an empty vector both end here, before log10 of zero. An rms of 0.1 against a
  // reference of 1 gives 20 * -1 = -20 dB.
  if (rms == 0.0f) return -std::numeric_limits<float>::infinity();
  return 20.0f * std::log10(rms / dbReference);
}

}  // namespace melodeck
