#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "editing/UndoHistory.h"
#include "score/Score.h"

// One edit recorded in the undo history and undone again, on a score of 500 measures by 4 staves,
// and the heap the history holds: the shadow score and each recorded step.

using namespace melodeck;

namespace {

constexpr int kMeasures = 500;
constexpr int kStaves = 4;
using NoteIndexes = std::vector<std::vector<NoteIndex>>;

NotePtr QuarterOf(Pitch pitch) {
  auto note = std::make_shared<Note>();
  note->Length = Length(1.0f);
  note->Pitch = pitch;
  return note;
}

// Two parts of two staves; every 4/4 measure holds four rising quarters.
std::shared_ptr<Score> BigScore() {
  std::vector<PartPtr> parts;
  for (int p = 0; p < kStaves / 2; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = "Part";
    for (int s = 0; s < 2; ++s) {
      auto staff = std::make_shared<Staff>();
      for (int m = 0; m < kMeasures; ++m) {
        auto measure = std::make_shared<Measure>();
        measure->TimeSignature = TimeSignature(4, 4);
        measure->Clef = Clef(ClefType::Treble, 0);
        measure->KeySignature = KeySignature(KeySignatureMode::Major, 0);
        measure->Bpm = 120;
        for (int n = 0; n < 4; ++n) measure->Notes.push_back(QuarterOf(Pitch(4, (m + n) % 7, 0)));
        staff->Measures.push_back(measure);
      }
      part->Staves.push_back(staff);
    }
    parts.push_back(part);
  }
  return std::make_shared<Score>(std::move(parts));
}

std::unique_ptr<UndoHistory> HistoryOf(const Score& score) {
  return std::make_unique<UndoHistory>(score, [] { return NoteIndexes(kStaves); },
                                       [] { return GlobalNoteIndex(0, 0, 0, -1); });
}

// Transposes two notes of one measure on every staff and records the step.
void TransposeAndRecord(Score& score, UndoHistory& history, int measure) {
  NoteIndexes notes(kStaves, {NoteIndex(measure, 0, -1), NoteIndex(measure, 1, -1)});
  score.ClearChanges();
  score.Transpose(notes, 1, true);
  history.Add(score, score.CalculateMeasureChanges(), notes, GlobalNoteIndex(0, measure, 1, -1));
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_UndoTransposeOneMeasurePerStaff(benchmark::State& state) {
  auto score = BigScore();
  auto history = HistoryOf(*score);
  int step = 0;
  for (auto _ : state) {
    TransposeAndRecord(*score, *history, (step++ * 37) % kMeasures);
    benchmark::DoNotOptimize(history->Undo(*score));
  }
}
BENCHMARK(BM_UndoTransposeOneMeasurePerStaff)->Unit(benchmark::kMicrosecond);

// The history's share alone: recording the step and undoing it, without the edit.
void BM_UndoStepOnlyOneMeasurePerStaff(benchmark::State& state) {
  auto score = BigScore();
  auto history = HistoryOf(*score);
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int measure = (step++ * 37) % kMeasures;
    NoteIndexes notes(kStaves, {NoteIndex(measure, 0, -1), NoteIndex(measure, 1, -1)});
    score->ClearChanges();
    score->Transpose(notes, 1, true);
    const auto changes = score->CalculateMeasureChanges();
    state.ResumeTiming();
    history->Add(*score, changes, notes, GlobalNoteIndex(0, measure, 1, -1));
    benchmark::DoNotOptimize(history->Undo(*score));
  }
}
BENCHMARK(BM_UndoStepOnlyOneMeasurePerStaff)->Unit(benchmark::kMicrosecond);

// A structural edit: two measures inserted in the middle of every staff, so the history's shadow
// moves half its measures as the live score does.
void BM_UndoInsertTwoMeasures(benchmark::State& state) {
  auto score = BigScore();
  auto history = HistoryOf(*score);
  for (auto _ : state) {
    score->ClearChanges();
    score->AddMeasures({kMeasures / 2}, 2, false);
    history->Add(*score, score->CalculateMeasureChanges(), NoteIndexes(kStaves), std::nullopt);
    benchmark::DoNotOptimize(history->Undo(*score));
  }
}
BENCHMARK(BM_UndoInsertTwoMeasures)->Unit(benchmark::kMicrosecond);

// Heap held by the shadow score and, per step, by 200 recorded one-measure edits.
void BM_UndoHeapHeld(benchmark::State& state) {
  constexpr int kSteps = 200;
  for (auto _ : state) {
    auto score = BigScore();
    const size_t beforeShadow = HeapInUse();
    auto history = HistoryOf(*score);
    const size_t beforeSteps = HeapInUse();
    for (int i = 0; i < kSteps; ++i) TransposeAndRecord(*score, *history, (i * 37) % kMeasures);
    const size_t afterSteps = HeapInUse();
    state.counters["shadow_bytes"] = static_cast<double>(beforeSteps - beforeShadow);
    state.counters["bytes_per_step"] = static_cast<double>(afterSteps - beforeSteps) / kSteps;
  }
}
BENCHMARK(BM_UndoHeapHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
