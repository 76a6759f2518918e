#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BenchmarkEditor.h"
#include "RatioCounters.h"
#include "player/SheetPlayer.h"

using namespace melodeck;

namespace {

// `measures` measures on four staves (two parts of two): quarters, beamed eighths, a chord and a
// sharp in every measure.
ScorePtr FourStaves(int measures) {
  auto note = [](float length, int octave, int step, int alter = 0) {
    auto n = std::make_shared<Note>();
    n->Length = Length(length);
    n->Pitch = Pitch(octave, step, alter);
    return n;
  };
  auto score = std::make_shared<Score>();
  for (int p = 0; p < 2; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = p == 0 ? "Piano" : "Strings";
    for (int s = 0; s < 2; ++s) {
      auto staff = std::make_shared<Staff>();
      const int octave = s == 0 ? 5 : 3;
      for (int m = 0; m < measures; ++m) {
        auto measure = std::make_shared<Measure>();
        measure->Clef = Clef(s == 0 ? ClefType::Treble : ClefType::Bass, 0);
        measure->KeySignature = KeySignature(KeySignatureMode::Major, 1);
        measure->TimeSignature = TimeSignature(4, 4);
        measure->Bpm = 100;
        measure->Notes = {note(1, octave, m % 7), note(0.5f, octave, (m + 2) % 7), note(0.5f, octave, (m + 3) % 7, 1)};
        auto chord = Note::CreateChordedNote(note(1, octave - 1, (m + 4) % 7));
        chord->AddToChord(note(1, octave - 1, (m + 6) % 7));
        measure->Notes.push_back(chord);
        measure->Notes.push_back(note(1, octave, 0));
        staff->Measures.push_back(measure);
      }
      part->Staves.push_back(staff);
    }
    score->Parts.push_back(part);
  }
  score->UpdateAllStavesList();
  return score;
}

enum class Activity { Idle, Hover, Playing };

// The mean time of one whole engine frame, drawn by SDL's software renderer, over `frames`
// frames after a warm-up; the mouse moves between two notes while hovering, the view follows
// the playing position while playing.
double SecondsPerFrame(int measures, Activity activity, int frames) {
  BenchmarkEditor editor(FourStaves(measures), BenchmarkEditor::Drawing::Software);
  const engine::Vector2 a = editor.NoteOnScreen(0, 0, 0), b = editor.NoteOnScreen(1, 0, 1);
  if (activity == Activity::Playing) editor.parts.sheetPlayer->Play(-1, -1, -1, -1);
  bool toggle = false;
  auto step = [&] {
    if (activity == Activity::Hover) editor.Step((toggle = !toggle) ? b : a);
    else editor.Step({640, 100});
  };
  for (int i = 0; i < 10; ++i) step();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// 500 measures against 4 on four staves at the same zoom, both in one run.
void SoftwareFrameRatio(benchmark::State& state, Activity activity) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small = SecondsPerFrame(4, activity, 60);
    large = SecondsPerFrame(500, activity, 60);
    state.SetIterationTime(large);
  }
  benchmarks::SetRatioCounters(state, "ms", 1e3, "4x4", small, "500x4", large);
}

void SoftwareFrameIdle500vs4(benchmark::State& state) { SoftwareFrameRatio(state, Activity::Idle); }
void SoftwareFrameHover500vs4(benchmark::State& state) { SoftwareFrameRatio(state, Activity::Hover); }
void SoftwareFramePlaying500vs4(benchmark::State& state) { SoftwareFrameRatio(state, Activity::Playing); }

// Resident memory of the process, in bytes.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0;
}

// Resident memory with the headless editor open on 500 measures of four staves against 8
// measures of one staff; the smaller first, so the larger finds the heap the smaller left.
void EditorResidentMemory500x4vs8(benchmark::State& state) {
  double small = 0, large = 0;
  auto residentWith = [](const ScorePtr& score) {
    BenchmarkEditor editor(score);
    for (int i = 0; i < 10; ++i) editor.Step({640, 100});
    return ResidentBytes();
  };
  for (auto _ : state) {
    ScorePtr eight = FourStaves(8);
    eight->Parts.resize(1);
    eight->Parts.front()->Staves.resize(1);
    eight->UpdateAllStavesList();
    small = residentWith(eight);
    large = residentWith(FourStaves(500));
    state.SetIterationTime(1);
  }
  benchmarks::SetRatioCounters(state, "MB", 1e-6, "8", small, "500x4", large);
}

}  // namespace

BENCHMARK(SoftwareFrameIdle500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareFrameHover500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SoftwareFramePlaying500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorResidentMemory500x4vs8)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
