#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace player_test {

// A YIN pitch tracker over mono samples: the fundamental of the frame centred at a time, or none
// where the frame is unvoiced (noise, silence) or too quiet.
class PitchTracker {
 public:
  static constexpr double kLowest = 50.0;
  static constexpr double kHighest = 3000.0;
  // Largest normalised difference at the period for a voiced frame.
  static constexpr double kVoicedThreshold = 0.2;
  // How much worse than the best dip the dip taken as the period may be.
  static constexpr double kDipTolerance = 0.03;

  PitchTracker(const std::vector<float>& samples, int rate) : rate_(rate), pad_(static_cast<size_t>(rate / kLowest) * 4) {
    // Silence either side, so that frames at the very start and end can be measured.
    x_.assign(pad_, 0.0f);
    x_.insert(x_.end(), samples.begin(), samples.end());
    x_.resize(x_.size() + pad_, 0.0f);
    for (float s : samples) peak_ = std::max(peak_, static_cast<double>(std::fabs(s)));
    length_ = static_cast<double>(samples.size()) / rate;
  }

  // Seconds of one analysis step.
  [[nodiscard]] double Step() const { return 0.005; }

  [[nodiscard]] std::optional<double> FrequencyAt(double seconds) const {
    const int maxLag = static_cast<int>(rate_ / kLowest);
    const int minLag = std::max(2, static_cast<int>(rate_ / kHighest));
    const int window = maxLag + maxLag / 2;
    const auto centre = static_cast<std::ptrdiff_t>(std::llround(seconds * rate_));
    const std::ptrdiff_t start = centre + static_cast<std::ptrdiff_t>(pad_) - (window + maxLag) / 2;
    if (start < 0 || start + window + 2 * maxLag + 2 > static_cast<std::ptrdiff_t>(x_.size())) return std::nullopt;
    const float* f = x_.data() + start;
    double energy = 0.0;
    for (int j = 0; j < window; ++j) energy += static_cast<double>(f[j]) * f[j];
    if (std::sqrt(energy / window) < 0.05 * peak_) return std::nullopt;

    // The cumulative-mean normalised difference, out to twice the longest period.
    const int lags = 2 * maxLag + 2;
    std::vector<double> d(static_cast<size_t>(lags) + 1, 1.0);
    double running = 0.0;
    for (int lag = 1; lag <= lags; ++lag) {
      double sum = 0.0;
      for (int j = 0; j < window; ++j) {
        const double diff = static_cast<double>(f[j]) - f[j + lag];
        sum += diff * diff;
      }
      running += sum;
      d[static_cast<size_t>(lag)] = running > 0.0 ? sum * lag / running : 1.0;
    }
    auto at = [&d](int lag) { return d[static_cast<size_t>(lag)]; };
    // A period dips again at twice its lag; a strong harmonic's lag does not. The first dip
    // about as good as the best, so that twice the period does not win over the period.
    auto score = [&](int lag) { return std::max(at(lag), std::min({at(2 * lag - 1), at(2 * lag), at(2 * lag + 1)})); };
    std::vector<int> dips;
    for (int l = minLag; l <= maxLag; ++l) {
      if (at(l) <= at(l - 1) && at(l) <= at(l + 1)) dips.push_back(l);
    }
    double deepest = 1.0, best = 1.0;
    for (int l : dips) {
      deepest = std::min(deepest, at(l));
      best = std::min(best, score(l));
    }
    if (deepest >= kVoicedThreshold) return std::nullopt;
    int lag = 0;
    for (int l : dips) {
      if (score(l) <= best + kDipTolerance) {
        lag = l;
        break;
      }
    }
    const double a = d[static_cast<size_t>(lag - 1)], b = d[static_cast<size_t>(lag)], c = d[static_cast<size_t>(lag + 1)];
    const double curve = a - 2.0 * b + c;
    const double shift = curve > 0.0 ? 0.5 * (a - c) / curve : 0.0;
    return rate_ / (lag + shift);
  }

  // The time of the first voiced frame, searched in steps from the start.
  [[nodiscard]] std::optional<double> FirstVoiced() const {
    for (double t = 0.0; t < length_; t += Step()) {
      if (FrequencyAt(t)) return t;
    }
    return std::nullopt;
  }

 private:
  int rate_;
  size_t pad_;
  std::vector<float> x_;
  double peak_ = 0.0;
  double length_ = 0.0;
};

}  // namespace player_test
