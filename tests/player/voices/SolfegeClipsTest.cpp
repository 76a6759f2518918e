/*
 * Measures the recorded clips themselves rather than the player. Each tone name is crossed with a
 * range of octaves to form the clip key, and the measured pitch is compared with the
 * equal-tempered frequency worked out from the same name and octave. The first test checks the
 * sustained loop with a circular autocorrelation, then the joins from attack to loop and from loop
 * end to loop start. The second follows the pitch of the attack clip through PitchTracker at
 * several moments. Both clear the shared clip cache when they reach their end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "player/support/PitchTracker.h"
#include "player/voices/VoicePlayer.h"

using namespace melodeck;

namespace {

struct Tone {
  const char* name;
  int semitone;
};
// Clips are looked up by spelling, so C# and Db are separate keys that must both exist although
// they share semitone 1. That makes 17 names for 12 semitones.
constexpr Tone kTones[] = {{"C", 0},  {"C#", 1}, {"Db", 1}, {"D", 2},  {"D#", 3}, {"Eb", 3},
                           {"E", 4},  {"F", 5},  {"F#", 6}, {"Gb", 6}, {"G", 7},  {"G#", 8},
                           {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11}};

// Semitones are counted from C0, where A4 is 12 * 4 + 9 = 57 and gives 440 Hz. C4 is 48, nine
// below, so about 261.6 Hz.
double Frequency(const Tone& tone, int octave) { return 440.0 * std::pow(2.0, (12 * octave + tone.semitone - 57) / 12.0); }

// Takes channel 0 alone, so nothing here tells whether other channels agree with it.
std::vector<float> Mono(const engine::AudioClip& clip) {
  std::vector<float> out(static_cast<size_t>(clip.samples()));
  for (int64_t i = 0; i < clip.samples(); ++i) out[static_cast<size_t>(i)] = clip.Sample(i, 0);
  return out;
}

// The fundamental of a seamless loop: the circular autocorrelation peak near a lag of several
// periods, refined by a parabola.
double LoopFundamental(const std::vector<float>& x, double expected, int rate) {
  const auto n = static_cast<int64_t>(x.size());
  const double period = rate / expected;
  // A lag of about 2048 samples spans many periods of a high tone, which divides the error of a
  // whole-sample lag by that number. At 440 Hz the period is 109.09 samples, giving 19 periods and
  // a centre lag of 2073. The lower bound keeps a very long period from rounding to zero periods.
  const double periods = std::max(1.0, std::round(2048.0 / period));
  auto r = [&](int64_t lag) {
    double sum = 0.0;
    // The index wraps at the end, as playback of the loop does, so every lag sums over all n
    // samples and sums for different lags can be compared directly.
    for (int64_t i = 0; i < n; ++i) sum += static_cast<double>(x[static_cast<size_t>(i)]) * x[static_cast<size_t>((i + lag) % n)];
    return sum;
  };
  const auto center = static_cast<int64_t>(std::llround(periods * period));
  int64_t best = center;
  double bestValue = r(center);
  for (int64_t lag = center - 3; lag <= center + 3; ++lag) {
    const double v = r(lag);
    if (v > bestValue) {
      bestValue = v;
      best = lag;
    }
  }
  // The neighbours are computed afresh because the best lag may sit on the edge of the searched
  // window.
  const double a = r(best - 1), b = bestValue, c = r(best + 1);
  // Gives the vertex of the parabola through three points. With 8, 10 and 9 it is 0.5 * -1 / -3,
  // about 0.17 of a sample towards the larger neighbour. Three equal values would divide by zero,
  // so they give no shift.
  const double shift = (a - 2 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
  return periods * rate / (static_cast<double>(best) + shift);
}

TEST(SolfegeClips, EveryToneHasInTuneSeamlessClips) {
  int checked = 0;
  for (const Tone& tone : kTones) {
    for (int octave = 0; octave <= 8; ++octave) {
      const std::string key = std::string(tone.name) + std::to_string(octave);
      SCOPED_TRACE(key);
      auto initial = engine::AudioClip::Load(std::string(VoicePlayer::kClipFolder) + key + " Initial");
      auto loop = engine::AudioClip::Load(std::string(VoicePlayer::kClipFolder) + key + " Loop");
      ASSERT_NE(initial, nullptr);
      ASSERT_NE(loop, nullptr);
      EXPECT_EQ(initial->frequency(), 48000);
      EXPECT_EQ(loop->frequency(), 48000);
      const auto a = Mono(*initial);
      const auto b = Mono(*loop);
      // Also keeps the autocorrelation and the front and back reads below away from an empty
      // vector.
      ASSERT_GT(b.size(), 1000u);
      const double expected = Frequency(tone, octave);
      const double cents = 1200.0 * std::log2(LoopFundamental(b, expected, 48000) / expected);
      EXPECT_LT(std::fabs(cents), 3.0);
      // No click: stepping from the attack into the loop, and round the loop, is no bigger a
      // step than the loop's own largest.
      float largest = 0.0f;
      // Starts at 1, so the step from the last sample back to the first is left out of the maximum
      // it is later judged by.
      for (size_t i = 1; i < b.size(); ++i) largest = std::max(largest, std::fabs(b[i] - b[i - 1]));
      const float tolerance = 2.0f / 32768.0f;
      EXPECT_LE(std::fabs(b.front() - a.back()), largest + tolerance);
      EXPECT_LE(std::fabs(b.front() - b.back()), largest + tolerance);
      ++checked;
    }
  }
  // Pins the size of the tone table too: dropping a spelling or an octave fails here instead of
  // quietly testing less.
  EXPECT_EQ(checked, 17 * 9);
  engine::AudioClip::ClearCache();
}

// The syllable itself is sung at the tone's pitch, from its first voiced frame (after an unvoiced
// consonant) on, and stays there while it blends into the sustained vowel (from 0.2 s to 0.35 s
// of the clip).
TEST(SolfegeClips, EverySyllableIsSungAtItsPitchFromItsFirstVoicedFrame) {
  // These are seconds after the first voiced frame, while the blend times are seconds from the
  // start of the clip. With voicing at 0.05 s the tracker is asked at 0.1, 0.15, 0.25, 0.25 and
  // 0.3 s.
  constexpr double kAfterVoicing[] = {0.05, 0.1, 0.2};
  constexpr double kInBlend[] = {0.25, 0.3};
  for (const Tone& tone : kTones) {
    for (int octave = 2; octave <= 6; ++octave) {
      const std::string key = std::string(tone.name) + std::to_string(octave);
      SCOPED_TRACE(key);
      auto clip = engine::AudioClip::Load(std::string(VoicePlayer::kClipFolder) + key + " Initial");
      ASSERT_NE(clip, nullptr);
      const player_test::PitchTracker tracker(Mono(*clip), clip->frequency());
      const std::optional<double> voiced = tracker.FirstVoiced();
      ASSERT_TRUE(voiced);
      EXPECT_LT(*voiced, 0.2);
      std::vector<double> times;
      for (double after : kAfterVoicing) times.push_back(*voiced + after);
      times.insert(times.end(), std::begin(kInBlend), std::end(kInBlend));
      for (double t : times) {
        SCOPED_TRACE(t);
        const std::optional<double> f = tracker.FrequencyAt(t);
        // Carries on after a failure so that one unvoiced moment does not hide the results of the
        // others.
        if (!f) {
          ADD_FAILURE() << "unvoiced";
          continue;
        }
        // A quarter of a semitone, much wider than the 3 cents allowed for the loops. For A4 it
        // accepts roughly 433.7 to 446.4 Hz.
        EXPECT_LT(std::fabs(1200.0 * std::log2(*f / Frequency(tone, octave))), 25.0);
      }
    }
  }
  engine::AudioClip::ClearCache();
}

}  // namespace
