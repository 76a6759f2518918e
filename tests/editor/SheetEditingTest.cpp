#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editing/UndoSystem.h"
#include "editor/Melodeck.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "score/Score.h"
#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using melodeck::UndoSystem;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;

namespace {

// Two treble staves of quarters, the second with an A6, then beamed eighths. The second staff lies
// under the toolbar at the start.
melodeck::ScorePtr TwoStaves() {
  const auto quarters = [](const char* a, const char* b, const char* c, const char* d) {
    return M{{N(1, a), N(1, b), N(1, c), N(1, d)}};
  };
  const auto eighths = [](const char* p) {
    return M{{N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p), N(0.5f, p)}};
  };
  return sheet_test::MakeScore({{"Upper", {{quarters("C5", "C5", "E5", "F5"), eighths("G5")}}},
                                {"Lower", {{quarters("C4", "A6", "E4", "F4"), eighths("A4")}}}});
}

struct SheetEditing {
  SheetEditing() {
    editor.parts.melodeck->CreateScore(TwoStaves());
    editor.Idle(2);
  }
  [[nodiscard]] melodeck::Score& Score() const { return editor.ScoreModel(); }
  [[nodiscard]] int StepOf(int s, int m, int n) const {
    return Score().AllStaves.at(static_cast<size_t>(s))->Measures.at(static_cast<size_t>(m))->Notes.at(static_cast<size_t>(n))->Pitch->ToTotalStep();
  }
  // Moves the pressed pointer vertically, a pixel a frame, until `step` gives `target`.
  bool MoveUntil(Vector2& pointer, const std::function<int()>& step, int target) {
    for (int i = 0; i < 400 && step() != target; ++i) {
      pointer.y += step() < target ? 1.0f : -1.0f;
      editor.MoveMouse(pointer);
    }
    return step() == target;
  }
  // Every drawn note of the first measures shows the model's note.
  ::testing::AssertionResult DrawnNotesBound() const {
    for (int s = 0; s < 2; ++s) {
      for (int m = 0; m < 2; ++m) {
        const auto& notes = Score().AllStaves[static_cast<size_t>(s)]->Measures[static_cast<size_t>(m)]->Notes;
        for (size_t n = 0; n < notes.size(); ++n) {
          if (editor.parts.scoreObject->GetNote(s, m, static_cast<int>(n)).Note != notes[n]) {
            return ::testing::AssertionFailure() << "staff " << s << " measure " << m << " note " << n << " is stale";
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  EditorScene editor;
};

}  // namespace

TEST(SheetEditingTest, APitchDragLeavesOneStepAndNoneWhenItEndsWhereItBegan) {
  SheetEditing f;
  const auto before = std::make_shared<melodeck::Score>(f.Score());
  const int c5 = f.StepOf(0, 0, 0);

  // Up two: one step, undone as one.
  Vector2 p = f.editor.NoteOnScreen(0, 0, 0);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 0); }, c5 + 2));
  f.editor.MouseUp();
  f.editor.Idle();
  EXPECT_EQ(f.editor.State(), State::Select);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto afterFirst = std::make_shared<melodeck::Score>(f.Score());

  // Up three and back on another note, with that edit below in the history: it stays, nothing to redo.
  const int e5 = f.StepOf(0, 0, 2);
  const Vector2 start = f.editor.NoteOnScreen(0, 0, 2);
  p = start;
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 2); }, e5 + 3));
  EXPECT_EQ(UndoSystem::History().Count(), 2) << "the drag holds one step while it runs";
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 2); }, e5));
  // Through the start pitch again: the frames there must not undo the earlier edit.
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 2); }, e5 + 1));
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 2); }, e5));
  f.editor.MouseUp();
  f.editor.Idle();
  EXPECT_TRUE(f.Score() == *afterFirst);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_TRUE(UndoSystem::CanUndo());
  EXPECT_FALSE(UndoSystem::CanRedo());
  EXPECT_TRUE(f.DrawnNotesBound());

  f.editor.Actions().Undo();
  f.editor.Idle();
  EXPECT_TRUE(f.Score() == *before);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Error), 0);
}

// The A6 of the lower staff reaches the highest spot after seven steps: the whole selection stops
// there, and the drawn notes of both staves stay bound while the drag undoes its intermediate steps.
TEST(SheetEditingTest, ADragOfNotesSelectedOnTwoStavesStopsForAllAtTheLimit) {
  SheetEditing f;
  const auto before = std::make_shared<melodeck::Score>(f.Score());
  f.editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
  f.editor.parts.selections->SelectNote(GlobalNoteIndex(1, 0, 1, -1), false);
  const int c5 = f.StepOf(0, 0, 1), a6 = f.StepOf(1, 0, 1);
  Vector2 p = f.editor.NoteOnScreen(0, 0, 1);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 1); }, c5 + 7));
  EXPECT_TRUE(f.DrawnNotesBound());
  for (int i = 0; i < 60; ++i) {
    p.y += 1;
    f.editor.MoveMouse(p);
  }
  EXPECT_EQ(f.StepOf(0, 0, 1), c5 + 7);
  EXPECT_EQ(f.StepOf(1, 0, 1), a6 + 7);
  f.editor.MouseUp();
  f.editor.Idle();
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_TRUE(f.DrawnNotesBound());
  EXPECT_EQ(f.StepOf(0, 0, 0), c5) << "an unselected note stays";

  f.editor.Actions().Undo();
  f.editor.Idle();
  EXPECT_TRUE(f.Score() == *before);
  EXPECT_TRUE(f.DrawnNotesBound());
}

TEST(SheetEditingTest, ABeamDragMovesOnlyItsGroup) {
  SheetEditing f;
  const melodeck::BeamObject* beam = nullptr;
  for (auto* candidate : engine::GameObject::FindObjectsOfType<melodeck::BeamObject>()) {
    const auto* measure = candidate->GetComponentInParent<melodeck::MeasureObject>();
    if (measure != nullptr && measure->StaffIndexInScore == 0 && measure->MeasureIndex == 1 && candidate->Range.First == 0) {
      beam = candidate;
    }
  }
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(beam->BoxCollider, nullptr);
  const int last = beam->Range.Last;
  ASSERT_LT(last, 7) << "the eighths form more than one group";
  const int g5 = f.StepOf(0, 1, 0);
  Vector2 p = f.editor.ScreenOf(beam->BoxCollider->bounds().center);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 1, 0); }, g5 - 2));
  f.editor.MouseUp();
  f.editor.Idle();
  for (int n = 0; n < 8; ++n) EXPECT_EQ(f.StepOf(0, 1, n), n <= last ? g5 - 2 : g5) << "note " << n;
  EXPECT_EQ(f.StepOf(1, 1, 0), f.StepOf(1, 1, 7)) << "the other staff stays";
  EXPECT_EQ(UndoSystem::History().Count(), 1);
}

TEST(SheetEditingTest, TheInsertToolWithoutAChosenFigureLogsOnceAndReturnsToSelect) {
  SheetEditing f;
  f.editor.parts.selections->DeselectMenuNote();
  f.editor.Actions().ModeToggle(State::Insert);
  f.editor.Idle(10);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(f.editor.log.Contains("MenuFigure is null!"));
  EXPECT_EQ(f.editor.State(), State::Select);
}
