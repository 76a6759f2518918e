/*
 * Renders a dense chord passage at different polyphony limits and compares the samples, to show
 * that the limit used for output drops no audible note. Each render builds a new playback for the
 * same passage, plays it to its end and hands back the samples; the difference is then measured
 * relative to a render with a very high limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "player/midi/MidiOut.h"
#include "player/support/PlaybackFixture.h"
#include "player/support/PlayerScores.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace player_test;

namespace {

// Four sustained parts of four-note chords, moving every beat: sixteen notes at once.
ScorePtr ChordPassage() {
  std::vector<StaffPtr> staves;
  for (int part = 0; part < 4; ++part) {
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < 4; ++m) {
      std::vector<NotePtr> notes;
      for (int beat = 0; beat < 4; ++beat) {
        // Each part lies an octave above the one before, and the root climbs through five steps:
        // in part 0, beats 0 to 4 give 36 to 40 and beat 5 returns to 36.
        const int root = 36 + 12 * part + (m * 4 + beat) % 5;
        notes.push_back(score_test::MakeChord(1.0f, {P(root + 12), P(root + 7), P(root + 4), P(root)}));
      }
      staff->Measures.push_back(score_test::MakeMeasure({4, 4}, notes));
    }
    staves.push_back(staff);
  }
  auto score = ScoreOfStaves(staves);
  const PartInstrumentType sounds[] = {PartInstrumentType::StringEnsemble1, PartInstrumentType::ChurchOrgan,
                                       PartInstrumentType::AcousticGrandPiano, PartInstrumentType::ChoirAahs};
  for (int i = 0; i < 4; ++i) score->Parts[static_cast<size_t>(i)]->Instrument = sounds[i];
  return score;
}

class PolyphonyTest : public PlaybackFixture {
 protected:
  std::vector<float> Render(int polyphony) {
    Make(ChordPassage(), polyphony);
    player().Play(-1, -1, -1, -1);
    playback->RunUntilStopped(30.0, 1.0);
    auto out = playback->Samples();
    // The samples were copied above, so the playback can go before the next render makes its own.
    playback.reset();
    return out;
  }
};

// Root of the summed squared difference over the summed squares of b, so b is the reference: a
// copy of b at 0.9 times its level gives 0.1. Only the length both share is compared, and the
// floor of 1e-12 avoids a division by zero when b is silent.
double RelativeDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double diff = 0.0, energy = 0.0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    diff += (a[i] - b[i]) * (a[i] - b[i]);
    energy += static_cast<double>(b[i]) * b[i];
  }
  return std::sqrt(diff / std::max(energy, 1e-12));
}

// The output's polyphony plays the passage as an unlimited synthesizer does: no note is cut.
TEST_F(PolyphonyTest, AFourPartChordPassageLosesNoNote) {
  const auto unlimited = Render(1024);
  const auto chosen = Render(MidiOut::kPolyphony);
  EXPECT_LT(RelativeDifference(chosen, unlimited), 1e-3);
  // Setting the variable prints the difference for a range of limits as a help in choosing one; it
  // asserts nothing.
  if (std::getenv("MELODECK_POLYPHONY_SURVEY") != nullptr) {
    for (int p : {16, 32, 48, 64, 96, 128, 192, 256}) {
      std::printf("polyphony %d: relative difference %.4f\n", p, RelativeDifference(Render(p), unlimited));
    }
  }
}

}  // namespace
