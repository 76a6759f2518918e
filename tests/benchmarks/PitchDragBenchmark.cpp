#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "BenchmarkEditor.h"
#include "RatioCounters.h"

#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingInstances.h"
#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "editor/MelodeckScene.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/settings/UserSettings.h"
#include "score/Score.h"
#include "score/projects/ProjectStoreInstances.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"

using namespace melodeck;

namespace {

// `measures` measures of four quarters, each a step higher than the last, on four one-staff parts.
ScorePtr Quarters(int measures) {
  auto score = std::make_shared<Score>();
  for (int p = 0; p < 4; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = "Part " + std::to_string(p + 1);
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < measures; ++m) {
      auto measure = std::make_shared<Measure>();
      measure->Clef = Clef(ClefType::Treble, 0);
      measure->TimeSignature = TimeSignature(4, 4);
      measure->Bpm = 100;
      for (int n = 0; n < 4; ++n) {
        auto note = std::make_shared<Note>();
        note->Length = Length(1);
        note->Pitch = Pitch(4, n, 0);
        measure->Notes.push_back(note);
      }
      staff->Measures.push_back(measure);
    }
    part->Staves.push_back(staff);
    score->Parts.push_back(part);
  }
  score->UpdateAllStavesList();
  return score;
}

// A pitch drag started on the first note of the first staff; false when it did not start.
bool StartDrag(BenchmarkEditor& editor, engine::Vector2& note, float& step) {
  note = editor.NoteOnScreen(0, 0, 0);
  step = editor.NoteOnScreen(0, 0, 1).y - note.y;
  editor.Step(note, PressedState::None);
  editor.Step(note, PressedState::Down);
  for (int i = 1; i <= 8; ++i) editor.Step({note.x, note.y + step * 0.5f * static_cast<float>(i)}, PressedState::Pressed);
  return editor.parts.sheetActions->currentState() == SheetActionsUtils::State::DraggingSheetNote;
}

// The pointer swaps between four and five steps above the note, so every step undoes the drag's
// step and transposes anew. The interaction's part: the state machine's step alone.
void PitchDragStep(benchmark::State& state, int measures) {
  BenchmarkEditor editor(Quarters(measures));
  engine::Vector2 note;
  float step = 0;
  if (!StartDrag(editor, note, step)) {
    state.SkipWithError("the drag did not start");
    return;
  }
  bool higher = false;
  for (auto _ : state) {
    higher = !higher;
    editor.driver.Reproducer().Current().mousePosition = {note.x, note.y + step * (higher ? 5.0f : 4.0f), 0};
    editor.parts.sheetActions->Update();
  }
}

// The same as whole engine frames, drawing included.
void PitchDragFrame(benchmark::State& state, int measures) {
  BenchmarkEditor editor(Quarters(measures));
  engine::Vector2 note;
  float step = 0;
  if (!StartDrag(editor, note, step)) {
    state.SkipWithError("the drag did not start");
    return;
  }
  bool higher = false;
  for (auto _ : state) {
    higher = !higher;
    editor.Step({note.x, note.y + step * (higher ? 5.0f : 4.0f)}, PressedState::Pressed);
  }
}

// The least mean time of a drag step over five rounds of `steps` steps, after a warm-up; 0 when the
// drag did not start.
double SecondsPerDragStep(int measures, int steps) {
  BenchmarkEditor editor(Quarters(measures));
  engine::Vector2 note;
  float step = 0;
  if (!StartDrag(editor, note, step)) return 0;
  bool higher = false;
  auto dragStep = [&] {
    higher = !higher;
    editor.driver.Reproducer().Current().mousePosition = {note.x, note.y + step * (higher ? 5.0f : 4.0f), 0};
    editor.parts.sheetActions->Update();
  };
  for (int i = 0; i < steps / 4; ++i) dragStep();
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) dragStep();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / steps);
  }
  return best;
}

// The drag step on 500 measures against 4, both of four staves, in one run.
void PitchDragStep500vs4(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    small = SecondsPerDragStep(4, 2000);
    large = SecondsPerDragStep(500, 2000);
    if (small == 0 || large == 0) {
      state.SkipWithError("the drag did not start");
      return;
    }
    state.SetIterationTime(large);
  }
  benchmarks::SetRatioCounters(state, "us", 1e6, "4x4", small, "500x4", large);
}

void PitchDragStep4Measures4Staves(benchmark::State& state) { PitchDragStep(state, 4); }
void PitchDragStep500Measures4Staves(benchmark::State& state) { PitchDragStep(state, 500); }
void PitchDragFrame4Measures4Staves(benchmark::State& state) { PitchDragFrame(state, 4); }
void PitchDragFrame500Measures4Staves(benchmark::State& state) { PitchDragFrame(state, 500); }

}  // namespace

BENCHMARK(PitchDragStep4Measures4Staves)->Unit(benchmark::kMicrosecond);
BENCHMARK(PitchDragStep500Measures4Staves)->Unit(benchmark::kMicrosecond);
BENCHMARK(PitchDragFrame4Measures4Staves)->Unit(benchmark::kMicrosecond);
BENCHMARK(PitchDragFrame500Measures4Staves)->Unit(benchmark::kMicrosecond);
BENCHMARK(PitchDragStep500vs4)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
