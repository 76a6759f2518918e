/*
 * Turns a block of real samples into magnitudes. Compute checks the sizes, weights each sample by
 * WindowValue, transforms the block in place and keeps the lower half of the result, since the
 * upper half mirrors it for real input.
 */
#include "engine/audio/AudioSpectrum.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

bool PowerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// In-place iterative radix-2 FFT.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, which the in-place passes below rely on. j counts
  // along with i but carries from the top bit down: for n = 8, i = 3 (011) pairs with j = 6 (110).
  // Testing i < j swaps each pair once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Each pass joins neighbouring transforms of len / 2 into one of len, until a single one spans
  // the array.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        auto u = a[i + k];
        auto v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

float AudioSpectrum::WindowValue(FFTWindow window, int index, int size) {
  // Dividing by size - 1 puts the last index at the window's far edge, so Hanning falls to 0 at
  // both ends.
  const double n = static_cast<double>(index), m = static_cast<double>(size - 1);
  const double x = 2.0 * std::numbers::pi * n / m;
  switch (window) {
    case FFTWindow::Rectangular: return 1.0f;
    case FFTWindow::Triangle: return static_cast<float>(1.0 - std::abs((n - m / 2.0) / (m / 2.0)));
    case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(x));
    case FFTWindow::Hanning: return static_cast<float>(0.5 - 0.5 * std::cos(x));
    case FFTWindow::Blackman: return static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
    case FFTWindow::BlackmanHarris:
      return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
  }
  return 1.0f;
}

void AudioSpectrum::Compute(std::span<const float> samples, std::span<float> bins, FFTWindow window) {
  const size_t n = bins.size();
  if (!PowerOfTwo(n) || n < 64 || n > 4096 || samples.size() != 2 * n) {
    throw std::invalid_argument("A spectrum takes 64..4096 bins (a power of two) from twice as many samples");
  }
  std::vector<std::complex<double>> a(2 * n);
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = samples[i] * WindowValue(window, static_cast<int>(i), static_cast<int>(a.size()));
  }
  Fft(a);
  // Dividing by the sample count makes levels independent of block length: a constant 1.0 under
  // the rectangular window sums to 2n in bin 0 and reads 1.0.
  for (size_t k = 0; k < n; ++k) bins[k] = static_cast<float>(std::abs(a[k]) / static_cast<double>(2 * n));
}

}  // namespace engine
