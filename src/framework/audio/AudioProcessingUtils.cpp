#include "framework/audio/AudioProcessingUtils.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace melodeck {

namespace {

bool PowerOfTwo(size_t n) { return n >= 2 && (n & (n - 1)) == 0; }

bool IsStereo(const engine::AudioSource& source) { return source.clip() && source.clip()->channels() >= 2; }

float Window(FFTWindow window, size_t i, size_t n) {
  const double x = static_cast<double>(i) / static_cast<double>(n - 1);
  const double pi = std::numbers::pi;
  switch (window) {
    case FFTWindow::Rectangular:
      return 1.0f;
    case FFTWindow::Triangle:
      return static_cast<float>(1.0 - std::abs(2.0 * x - 1.0));
    case FFTWindow::Hamming:
      return static_cast<float>(0.54 - 0.46 * std::cos(2 * pi * x));
    case FFTWindow::Hanning:
      return static_cast<float>(0.5 - 0.5 * std::cos(2 * pi * x));
    case FFTWindow::Blackman:
      return static_cast<float>(0.42 - 0.5 * std::cos(2 * pi * x) + 0.08 * std::cos(4 * pi * x));
    case FFTWindow::BlackmanHarris:
      return static_cast<float>(0.35875 - 0.48829 * std::cos(2 * pi * x) + 0.14128 * std::cos(4 * pi * x) -
                                0.01168 * std::cos(6 * pi * x));
  }
  return 1.0f;
}

// In-place iterative radix-2 transform.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

std::vector<float> Output(size_t frames, int channel) {
  std::vector<float> out(frames);
  engine::AudioMixer::Instance().GetOutputData(out.data(), static_cast<int>(frames), channel);
  return out;
}

}  // namespace

void AudioProcessingUtils::FillSamples(const engine::AudioSource& audioSource, std::vector<float>& samples0,
                                       std::vector<float>& samples1) {
  engine::AudioMixer::Instance().GetOutputData(samples0.data(), static_cast<int>(samples0.size()), 0);
  if (!IsStereo(audioSource)) return;
  engine::AudioMixer::Instance().GetOutputData(samples1.data(), static_cast<int>(samples1.size()), 1);
  for (size_t i = 0; i < samples0.size() && i < samples1.size(); ++i) samples0[i] = (samples0[i] + samples1[i]) * 0.5f;
}

void AudioProcessingUtils::FillSpectrum(const engine::AudioSource& audioSource, std::vector<float>& spectrum0,
                                        std::vector<float>& spectrum1, FFTWindow fftWindow) {
  auto fill = [&](std::vector<float>& spectrum, int channel) {
    const size_t n = spectrum.size();
    if (!PowerOfTwo(n) || n < 64 || n > 8192) throw std::invalid_argument("Spectrum size must be a power of two from 64 to 8192");
    spectrum = Spectrum(Output(2 * n, channel), fftWindow);
  };
  fill(spectrum0, 0);
  if (!IsStereo(audioSource)) return;
  fill(spectrum1, 1);
  for (size_t i = 0; i < spectrum0.size() && i < spectrum1.size(); ++i) spectrum0[i] = (spectrum0[i] + spectrum1[i]) * 0.5f;
}

std::vector<float> AudioProcessingUtils::Spectrum(std::vector<float> samples, FFTWindow window) {
  const size_t n = samples.size();
  if (!PowerOfTwo(n)) throw std::invalid_argument("Spectrum input must be a power of two long");
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) a[i] = static_cast<double>(samples[i]) * Window(window, i, n);
  Fft(a);
  std::vector<float> bins(n / 2);
  for (size_t k = 0; k < n / 2; ++k) bins[k] = static_cast<float>(std::abs(a[k]) * 2.0 / static_cast<double>(n));
  return bins;
}

float AudioProcessingUtils::CalculateRmsOfSamples(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float AudioProcessingUtils::CalculateAmplitudeOfSamples(const std::vector<float>& samples, float dbReference) {
  const float rms = CalculateRmsOfSamples(samples);
  if (rms == 0.0f) return -std::numeric_limits<float>::infinity();
  return 20.0f * std::log10(rms / dbReference);
}

}  // namespace melodeck
