/*
 * Compares the cost of two ways of writing out one large score: as JSON text through a stream, and
 * as score file bytes in memory. Each benchmark builds the score once before its loop and counts
 * notes as items, so the two rates can be set side by side.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "ScoreDump.h"
#include "score/Measure.h"
#include "score/SaveLoad.h"
#include "score/Score.h"
#include "score/ScoreFile.h"

namespace {

// One staff of 25 000 measures of four quarter notes: 100 000 notes.
std::shared_ptr<melodeck::Score> LargeScore() {
  auto staff = std::make_shared<melodeck::Staff>();
  for (int i = 0; i < 25'000; ++i) {
    auto measure = std::make_shared<melodeck::Measure>();
    for (int n = 0; n < 4; ++n) {
      auto note = std::make_shared<melodeck::Note>();
      note->Length = melodeck::Length(1.0f);
      note->Pitch = melodeck::Pitch(4, n, 0);
      measure->Notes.push_back(note);
    }
    staff->Measures.push_back(measure);
  }
  auto part = std::make_shared<melodeck::Part>();
  part->Staves.push_back(staff);
  return std::make_shared<melodeck::Score>(std::vector<melodeck::PartPtr>{part});
}

// The harness's JSON dump, written as it goes, against the score file it comes from.
void BM_ScoreDumpAsJson(benchmark::State& state) {
  const auto score = LargeScore();
  for (auto _ : state) {
    // A new stream for each pass keeps the text from piling up over the iterations.
    std::ostringstream out;
    melodeck::ScoreDump::Write(*score, out);
    benchmark::DoNotOptimize(out.tellp());
  }
  // 25 000 measures of 4 notes make 100 000 items per pass; a change of size in LargeScore must be
  // carried over to both benchmarks.
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_ScoreDumpAsJson)->Unit(benchmark::kMillisecond);

void BM_ScoreFileBytes(benchmark::State& state) {
  const auto score = LargeScore();
  for (auto _ : state) benchmark::DoNotOptimize(melodeck::SaveLoad::ToBytes(*score).size());
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_ScoreFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace
