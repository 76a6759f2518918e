#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "RatioCounters.h"
#include "score/Score.h"

// Transpositions of the score model alone: one note (as a pitch drag moves it) on a long score
// against a short one, and every note of a long score at once.

using namespace melodeck;

namespace {

NotePtr NoteOf(float value, Pitch pitch) {
  auto note = std::make_shared<Note>();
  note->Length = Length(value);
  note->Pitch = pitch;
  return note;
}

// Measures of quarters, a chord, ties into the next measure and slurs, in turns of four, on
// `staves` one-staff parts; only pitches from C4 to A4.
ScorePtr TiedScore(int measures, int staves) {
  const Pitch c4(4, 0, 0), d4(4, 1, 0), e4(4, 2, 0), f4(4, 3, 0), g4(4, 4, 0), a4(4, 5, 0);
  std::vector<PartPtr> parts;
  for (int s = 0; s < staves; ++s) {
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < measures; ++m) {
      auto measure = std::make_shared<Measure>();
      measure->TimeSignature = TimeSignature(4, 4);
      measure->Clef = Clef(ClefType::Treble, 0);
      measure->Bpm = 120;
      switch (m % 4) {
        case 0: {
          NotePtr chord = Note::CreateChordedNote(NoteOf(2, g4));
          chord->AddToChord(NoteOf(2, e4));
          measure->Notes = {NoteOf(1, c4), NoteOf(1, d4), chord};
          break;
        }
        case 1:
          measure->Notes = {NoteOf(1, e4), NoteOf(1, f4), NoteOf(1, e4), NoteOf(1, a4)};
          measure->Notes[0]->IsStartOfSlur = true;
          measure->Notes[3]->IsStartOfTie = true;
          break;
        case 2:
          measure->Notes = {NoteOf(2, a4), NoteOf(2, d4)};
          measure->Notes[0]->IsEndOfTie = true;
          measure->Notes[0]->IsEndOfSlur = true;
          break;
        default:
          measure->Notes = {NoteOf(4, c4)};
          break;
      }
      staff->Measures.push_back(measure);
    }
    auto part = std::make_shared<Part>();
    part->Name = "Part " + std::to_string(s + 1);
    part->Staves.push_back(staff);
    parts.push_back(part);
  }
  auto score = std::make_shared<Score>(parts);
  score->FixTiesAndSlurs(0, -1);
  score->ClearChanges();
  return score;
}

// The least mean time over five rounds of moving the first note of the middle measure of the first
// staff `steps` up and back, `times` times a round.
double SecondsPerNoteMove(int measures, int steps, int times) {
  ScorePtr score = TiedScore(measures, 4);
  std::vector<std::vector<NoteIndex>> notes(score->AllStaves.size());
  notes[0] = {NoteIndex(measures / 2 / 4 * 4 + 1, 1, -1)};
  double best = 1e9;
  for (int round = 0; round < 6; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
      score->ClearChanges();
      score->Transpose(notes, i % 2 == 0 ? steps : -steps, false);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
    if (round > 0) best = std::min(best, seconds);
  }
  return best;
}

// A note of a measure in the middle moved onto a pitch that other measures hold (F4 to G4) and onto
// one no other note has (F4 to D5), on 500 measures of four staves against 4.
void TransposeNote500vs4(benchmark::State& state, int steps) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small = SecondsPerNoteMove(4, steps, 20000);
    large = SecondsPerNoteMove(500, steps, 20000);
    state.SetIterationTime(large);
  }
  benchmarks::SetRatioCounters(state, "us", 1e6, "4x4", small, "500x4", large);
}

void TransposeNoteOntoAHeldPitch500vs4(benchmark::State& state) { TransposeNote500vs4(state, 1); }
void TransposeNoteOntoANewPitch500vs4(benchmark::State& state) { TransposeNote500vs4(state, 5); }

// Every note of 500 measures on four staves, up a step and back in turn.
void TransposeWholeScore500x4(benchmark::State& state) {
  ScorePtr score = TiedScore(500, 4);
  std::vector<std::vector<NoteIndex>> all(score->AllStaves.size());
  for (size_t s = 0; s < all.size(); ++s) {
    const Staff& staff = *score->AllStaves[s];
    for (int m = 0; m < static_cast<int>(staff.Measures.size()); ++m) {
      for (int n = 0; n < staff[m]->Count(); ++n) all[s].emplace_back(m, n, -1);
    }
  }
  int iteration = 0;
  for (auto _ : state) {
    score->ClearChanges();
    score->Transpose(all, iteration++ % 2 == 0 ? 1 : -1, false);
  }
}

// The same for the notes of one measure in every eighth measure: many short windows apart.
void TransposeEveryEighthMeasure500x4(benchmark::State& state) {
  ScorePtr score = TiedScore(500, 4);
  std::vector<std::vector<NoteIndex>> some(score->AllStaves.size());
  for (size_t s = 0; s < some.size(); ++s) {
    const Staff& staff = *score->AllStaves[s];
    for (int m = 1; m < static_cast<int>(staff.Measures.size()); m += 8) {
      for (int n = 0; n < staff[m]->Count(); ++n) some[s].emplace_back(m, n, -1);
    }
  }
  int iteration = 0;
  for (auto _ : state) {
    score->ClearChanges();
    score->Transpose(some, iteration++ % 2 == 0 ? 1 : -1, false);
  }
}

}  // namespace

BENCHMARK(TransposeNoteOntoAHeldPitch500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransposeNoteOntoANewPitch500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransposeWholeScore500x4)->Unit(benchmark::kMillisecond);
BENCHMARK(TransposeEveryEighthMeasure500x4)->Unit(benchmark::kMillisecond);
