/*
 * Compares the cost of moving the mouse over an empty sheet and over a large score, once for the
 * interaction code alone and once for a whole engine frame. Both kinds build an editor, pick two
 * points, and switch between them on each pass, so the pointer never rests. Setup lies outside the
 * timed loop and is not counted.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "BenchmarkEditor.h"

#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingInstances.h"
#include "editing/EditingTemplates.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "editor/MelodeckScene.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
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

NotePtr Quarter(int octave, int step) {
  auto note = std::make_shared<melodeck::Note>();
  // Four notes of length 1 fill one 4/4 measure of the score below.
  note->Length = Length(1);
  note->Pitch = Pitch(octave, step, 0);
  return note;
}

// 500 measures of four quarters on four one-staff parts.
ScorePtr FourStaves() {
  auto score = std::make_shared<Score>();
  for (int p = 0; p < 4; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = "Part " + std::to_string(p + 1);
    auto staff = std::make_shared<Staff>();
    for (int m = 0; m < 500; ++m) {
      auto measure = std::make_shared<Measure>();
      measure->Clef = Clef(p < 2 ? ClefType::Treble : ClefType::Bass, 0);
      measure->TimeSignature = TimeSignature(4, 4);
      measure->Bpm = 100;
      // The step moves up with both note and measure and wraps after 6: measure 0 has steps 0, 1,
      // 2, 3 and measure 5 has 5, 6, 0, 1. Neighbouring measures therefore differ. In all the
      // score has 4 x 500 x 4 = 8000 notes.
      for (int n = 0; n < 4; ++n) measure->Notes.push_back(Quarter(p < 2 ? 5 : 3, (m + n) % 7));
      staff->Measures.push_back(measure);
    }
    part->Staves.push_back(staff);
    score->Parts.push_back(part);
  }
  // Comes after the last part is added, since the list of all staves is built from the parts and
  // Points reads it to tell an empty score from a full one.
  score->UpdateAllStavesList();
  return score;
}

// Two points of the sheet for the mouse to move between: two notes, or empty paper.
std::pair<engine::Vector2, engine::Vector2> Points(const BenchmarkEditor& editor) {
  // Without staves there is no note to ask for, so two fixed points 100 pixels apart are used.
  if (editor.parts.scoreObject->Score->AllStaves.empty()) return {{600, 300}, {700, 300}};
  // The first note of the first staff and the second note of the second staff, so each move
  // changes both staff and note.
  return {editor.NoteOnScreen(0, 0, 0), editor.NoteOnScreen(1, 0, 1)};
}

// The interaction's part of a hover frame: the state machine's step with its hit test and outline,
// and the zoom controller's step.
void HoverStep(benchmark::State& state, const ScorePtr& score) {
  BenchmarkEditor editor(score);
  const auto [a, b] = Points(editor);
  // Starts the mouse at a. The toggle turns true on the first pass, which goes to b, so that pass
  // is a real move too.
  editor.Step(a);
  bool toggle = false;
  for (auto _ : state) {
    const engine::Vector2 p = (toggle = !toggle) ? b : a;
    // Writes the position into the frame the driver is already on. No frame is added and no engine
    // step runs, which leaves only the two updates below in the measurement.
    editor.driver.Reproducer().Current().mousePosition = {p.x, p.y, 0};
    editor.parts.sheetActions->Update();
    editor.parts.sheetZoomAndDrag->Update();
  }
}

// A whole engine frame in which the mouse moves between the two points.
void HoverFrame(benchmark::State& state, const ScorePtr& score) {
  BenchmarkEditor editor(score);
  const auto [a, b] = Points(editor);
  bool toggle = false;
  // Each pass also includes adding the input frame and, with the default recording backend,
  // recording what is drawn, but not drawing pixels.
  for (auto _ : state) editor.Step((toggle = !toggle) ? b : a);
}

// BENCHMARK takes a function of the state alone, so these wrappers fix the score. A null score
// leaves the editor empty.
void HoverStepEmptyScore(benchmark::State& state) { HoverStep(state, nullptr); }
// The library may call a function several times to find its number of passes; each call then
// builds the score and editor anew, outside the timed loop.
void HoverStep500Measures4Staves(benchmark::State& state) { HoverStep(state, FourStaves()); }
void HoverFrameEmptyScore(benchmark::State& state) { HoverFrame(state, nullptr); }
void HoverFrame500Measures4Staves(benchmark::State& state) { HoverFrame(state, FourStaves()); }

}  // namespace

// The unit changes only how times are printed, not what is measured.
BENCHMARK(HoverStepEmptyScore)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverStep500Measures4Staves)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverFrameEmptyScore)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverFrame500Measures4Staves)->Unit(benchmark::kMicrosecond);
