/*
 * Times how long a sheet of 500 measures on four staves takes to lay out: in full, after one note
 * changes, and after a line of measures is added or removed near the start. Each benchmark builds
 * its own Sheet, whose constructor already lays the score out once, so the loops time work on an
 * existing layout. The two relayout cases clear the old change records, edit the score, and pass
 * the newly calculated changes to ReloadMeasures.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/ScorePools.h"

using namespace melodeck;

namespace {

NotePtr Note(float length, int octave, int step, int alter = 0) {
  auto note = std::make_shared<melodeck::Note>();
  note->Length = Length(length);
  note->Pitch = Pitch(octave, step, alter);
  return note;
}

// 500 measures on four staves (two parts of two): quarters, beamed eighths, a chord, an
// accidental and a tie into the next measure every fourth measure.
ScorePtr BigScore() {
  auto score = std::make_shared<Score>();
  for (int p = 0; p < 2; ++p) {
    auto part = std::make_shared<Part>();
    part->Name = p == 0 ? "Piano" : "Strings";
    for (int s = 0; s < 2; ++s) {
      auto staff = std::make_shared<Staff>();
      for (int m = 0; m < 500; ++m) {
        auto measure = std::make_shared<Measure>();
        measure->Clef = Clef(s == 0 ? ClefType::Treble : ClefType::Bass, 0);
        measure->KeySignature = KeySignature(KeySignatureMode::Major, 1);
        measure->TimeSignature = TimeSignature(4, 4);
        measure->Bpm = 100;
        const int octave = s == 0 ? 5 : 3;
        // With the chord and the last quarter added below, the lengths come to 1 + 0.5 + 0.5 + 1 +
        // 1 = 4 quarters, which fills the 4/4 measure.
        measure->Notes = {Note(1, octave, m % 7), Note(0.5f, octave, (m + 2) % 7), Note(0.5f, octave, (m + 3) % 7, 1)};
        auto chord = Note::CreateChordedNote(Note(1, octave - 1, (m + 4) % 7));
        chord->AddToChord(Note(1, octave - 1, (m + 6) % 7));
        measure->Notes.push_back(chord);
        measure->Notes.push_back(Note(1, octave, 0));
        if (m % 4 == 0 && m + 1 < 500) measure->Notes.back()->IsStartOfTie = true;
        // Replaces the first note with step 0 of the staff's octave, the pitch that ends the
        // previous measure, so both ends of the tie match.
        if (m % 4 == 1) measure->Notes[0] = Note(1, octave, 0), measure->Notes[0]->IsEndOfTie = true;
        staff->Measures.push_back(measure);
      }
      part->Staves.push_back(staff);
    }
    score->Parts.push_back(part);
  }
  // Runs once all parts are attached, since the benchmarks reach the staves through AllStaves;
  // index 1 is the second staff of the first part.
  score->UpdateAllStavesList();
  return score;
}

struct Sheet {
  engine::Engine engine;
  ScorePtr score = BigScore();
  ScoreObject* sheet = nullptr;
  Sheet() {
    // The settings and the pool parent are static and outlast a Sheet, so each new one replaces
    // them before it creates its ScoreObject.
    ScoreSettings::Active = std::make_shared<ScoreSettings>();
    ScorePools::poolParent.reset();
    ScorePools::Initialize();
    sheet = engine::GameObject::Create("Score")->AddComponent<ScoreObject>();
    sheet->Score = score;
    sheet->ReloadScore();
  }
};

void FullLayout(benchmark::State& state) {
  Sheet s;
  for (auto _ : state) s.sheet->ReloadScore();
  // 2 parts x 2 staves x 500 measures = 2000 measures per layout.
  state.SetItemsProcessed(state.iterations() * 2000);
}

// One note of measure 250 on the second staff gets another pitch (a measure change), then the
// sheet is redrawn from the change records.
void RelayoutAfterOneNoteEdit(benchmark::State& state) {
  Sheet s;
  int step = 0;
  for (auto _ : state) {
    s.score->ClearChanges();
    Staff& staff = *s.score->AllStaves[1];
    // Measure 250 starts on step 250 % 7 = 5, and the edits then alternate 2, 4, 2, so each
    // iteration really changes the pitch. The step is written directly, so the change record is
    // added by hand on the next line.
    staff.Measures[250]->Notes[0]->Pitch->Step = (step++ % 2) == 0 ? 2 : 4;
    staff.Changes().AddMeasureChange(250, MeasureChangeType::Change);
    s.sheet->ReloadMeasures(s.score->CalculateMeasureChanges());
  }
}

// A line's worth of measures copied in front of the third line, then deleted again, in turns:
// every later line moves down one line and back, with its measure numbers.
void RelayoutAfterAddingALineEarly(benchmark::State& state) {
  Sheet s;
  // Line indexes count from zero, so 2 is the third line. The search starts at 1 and stops at the
  // first measure on that line.
  int first = 1;
  while (s.sheet->GetMeasure(0, first).IndexOfMeasureLine < 2) ++first;
  int count = 1;
  while (s.sheet->GetMeasure(0, first + count).IndexOfMeasureLine == 2) ++count;
  // The copies will take these indexes; with first = 9 and count = 4 they are 9 to 12, and
  // deleting them restores the old length.
  std::vector<int> added;
  for (int i = 0; i < count; ++i) added.push_back(first + i);
  bool add = true;
  for (auto _ : state) {
    s.score->ClearChanges();
    if (add) {
      for (const StaffPtr& staff : s.score->AllStaves) {
        std::vector<MeasurePtr> line;
        // All copies are made before the insert, while first + i still points at the original
        // measures.
        for (int i = 0; i < count; ++i) line.push_back(Measure::Copy(*staff->Measures[static_cast<size_t>(first + i)]));
        staff->Measures.insert(staff->Measures.begin() + first, line.begin(), line.end());
        for (int i = 0; i < count; ++i) staff->Changes().AddMeasureChange(first + i, MeasureChangeType::Add);
      }
    } else {
      s.score->DeleteMeasures(added);
    }
    add = !add;
    s.sheet->ReloadMeasures(s.score->CalculateMeasureChanges());
  }
  state.counters["measures per line"] = count;
}

}  // namespace

BENCHMARK(FullLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutAfterOneNoteEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutAfterAddingALineEarly)->Unit(benchmark::kMillisecond);
