/*
 * Plays mouse, touch and key input into a simulated editor and checks what it does to the score,
 * the undo history, the interaction state and the drawn sheet. A test opens a small score, finds
 * its target on screen, plays the gesture and lets the editor idle before it reads the results.
 * Copies of the score taken before and after serve as the two ends of the history walk, or as
 * proof that a refused gesture changed nothing. The helpers between the tests locate drawn objects
 * and carry out the longer gestures, such as dropping a library figure or dragging a repeat sign.
 * Staff, measure and note numbers count from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/UndoSystem.h"
#include "editor/FigureLibraryActions.h"
#include "editing/dialogs/ScoreInfoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editor/Melodeck.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/support/FigureDrag.h"
#include "editor/support/SheetEditing.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "editing/Notification.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/NumberSpinner.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/ChoiceDialog.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "score/NoteUtils.h"
#include "score/Score.h"
#include "sheet/BeamObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/RepeatSignObject.h"
#include "sheet/ScoreConsts.h"
#include "sheet/BracketObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::EditorScene;
using editor_test::FindOnScreen;
using editor_test::Finger;
using editor_test::Lengths;
using editor_test::SheetEditing;
using editor_test::Shown;
using editor_test::ShownDialog;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using melodeck::UndoSystem;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;

TEST(SheetEditingTest, APitchDragLeavesOneStepAndNoneWhenItEndsWhereItBegan) {
  SheetEditing f;
  const auto before = std::make_shared<melodeck::Score>(f.Score());
  // Pitches are compared as steps relative to this start value, so the targets below read as c5 +
  // 2 for two steps up.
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
  // The second drag has to end in exactly this state: the first edit kept, the second one gone.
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
  // Compared with the state after the first drag, not with the opening score. A drag that undid
  // one step too many on its way through the start pitch would show up here and in the count of 1
  // below.
  EXPECT_TRUE(f.Score() == *afterFirst);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_TRUE(UndoSystem::CanUndo());
  EXPECT_FALSE(UndoSystem::CanRedo());
  EXPECT_TRUE(f.DrawnNotesBound());
  f.KeepRun();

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
  // Copied before Open, so the comparison at the end also relies on the fixture starting out with
  // the same score as TwoStaves().
  const auto before = std::make_shared<melodeck::Score>(f.Score());
  f.Open(editor_test::TwoStaves(), [](EditorScene& editor) {
    editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
    editor.parts.selections->SelectNote(GlobalNoteIndex(1, 0, 1, -1), false);
  });
  // Note 1 of measure 0 on each staff, the same two notes that the callback above selects.
  const int c5 = f.StepOf(0, 0, 1), a6 = f.StepOf(1, 0, 1);
  Vector2 p = f.editor.NoteOnScreen(0, 0, 1);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 1); }, c5 + 7));
  EXPECT_TRUE(f.DrawnNotesBound());
  // Sixty more pixels upwards after the limit is reached. The upper note would have room to go on,
  // but both notes have to stay at seven steps, or the interval between them would change.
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
  f.KeepRun();

  f.editor.Actions().Undo();
  f.editor.Idle();
  EXPECT_TRUE(f.Score() == *before);
  EXPECT_TRUE(f.DrawnNotesBound());
}

// The beam is found through the measure it is drawn in and the first note of its range, then
// dragged by the centre of its collider. The range also tells which notes are expected to move.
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
  // If one beam covered all eight eighths, no note would be left to show that the other group
  // stays put.
  ASSERT_LT(last, 7) << "the eighths form more than one group";
  const int g5 = f.StepOf(0, 1, 0);
  Vector2 p = f.editor.ScreenOf(beam->BoxCollider->bounds().center);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 1, 0); }, g5 - 2));
  f.editor.MouseUp();
  f.editor.Idle();
  // Notes 0 to `last` go down two steps and the rest keep g5. One start value is enough because
  // the eighths of this measure begin on the same pitch.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(f.StepOf(0, 1, n), n <= last ? g5 - 2 : g5) << "note " << n;
  // The first and last eighth of the lower staff belong to the same run, so moving only the
  // leading group there would set them apart.
  EXPECT_EQ(f.StepOf(1, 1, 0), f.StepOf(1, 1, 7)) << "the other staff stays";
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  f.KeepRun();
}

// The figure is deselected before the mode is switched, so the tool starts with nothing to insert.
// The ten idle frames give a message repeated per frame time to pile up, which is why the count
// has to be exactly 1.
TEST(SheetEditingTest, TheInsertToolWithoutAChosenFigureLogsOnceAndReturnsToSelect) {
  SheetEditing f;
  f.editor.parts.selections->DeselectMenuNote();
  f.editor.Actions().ModeToggle(State::Insert);
  f.editor.Idle(10);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(f.editor.log.Contains("MenuFigure is null!"));
  EXPECT_EQ(f.editor.State(), State::Select);
}

namespace {

// The library figure that `fits`, shown in the strip.
melodeck::DraggableMenuFigure* LibraryFigure(SheetEditing& f, const std::function<bool(melodeck::DraggableMenuFigure&)>& fits) {
  return editor_test::LibraryFigure(f.editor, fits);
}

::testing::AssertionResult Drop(SheetEditing& f, melodeck::DraggableMenuFigure& figure, engine::Vector3 world) {
  return editor_test::DropFigure(f.editor, figure, world);
}

engine::Vector3 HeadOf(const SheetEditing& f, int s, int m, int n) { return editor_test::NoteAt(f.editor, s, m, n); }

}  // namespace

TEST(SheetEditingTest, DroppedFiguresJoinAChordReplaceFromTheirTimeAndOverflowWithTies) {
  SheetEditing f;
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  auto* quarter = LibraryFigure(f, [](auto& figure) { return editor_test::IsNoteGroup(figure, {1}); });
  auto* half = LibraryFigure(f, [](auto& figure) { return editor_test::IsNoteGroup(figure, {2}); });
  ASSERT_NE(quarter, nullptr);
  ASSERT_NE(half, nullptr);
  // C5 and E5 are two staff steps apart, so half their height difference is one step. Two such
  // steps above E5 give the G5 of the next drop.
  const engine::Vector3 step{0, (HeadOf(f, 0, 0, 2).y - HeadOf(f, 0, 0, 0).y) * 0.5f, 0};  // C5 to E5

  // A quarter two steps over the E5 quarter: the chord E5 G5.
  ASSERT_TRUE(Drop(f, *quarter, HeadOf(f, 0, 0, 2) + step * 2));
  const melodeck::Note& chord = *f.Score().AllStaves[0]->Measures[0]->Notes[2];
  ASSERT_TRUE(chord.IsChord());
  EXPECT_EQ(chord.GetNoteCount(), 2);
  // Index 0 of the chord holds the dropped G5, the upper of the two notes.
  EXPECT_EQ(chord.GetNote(0).Pitch, sheet_test::P("G5"));
  EXPECT_EQ(Lengths(f.Score(), 0, 0), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(UndoSystem::History().Count(), 1);

  // A quarter on the third eighth: it takes the time of the third and fourth.
  ASSERT_TRUE(Drop(f, *quarter, HeadOf(f, 0, 1, 2)));
  // The eight eighths fill four beats. The quarter replaces two of them, which leaves seven notes:
  // 0.5 + 0.5 + 1 + 4 * 0.5 = 4.
  EXPECT_EQ(Lengths(f.Score(), 0, 1), (std::vector<float>{0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(UndoSystem::History().Count(), 2);

  // A half on beat four of the last measure: tied quarters over a measure appended to both staves.
  ASSERT_TRUE(Drop(f, *half, HeadOf(f, 0, 1, 5)));
  const auto& upper = *f.Score().AllStaves[0];
  // An assert rather than an expectation, because the checks below index into the third measure.
  ASSERT_EQ(upper.Measures.size(), 3u);
  EXPECT_EQ(f.Score().AllStaves[1]->Measures.size(), 3u);
  EXPECT_EQ(Lengths(f.Score(), 0, 1), (std::vector<float>{0.5f, 0.5f, 1, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(upper.Measures[1]->Notes.back()->IsStartOfTie);
  EXPECT_TRUE(upper.Measures[2]->Notes.front()->IsEndOfTie);
  EXPECT_EQ(upper.Measures[2]->Notes.front()->Length.Value, 1);
  EXPECT_EQ(UndoSystem::History().Count(), 3);

  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Error), 0);
}

TEST(SheetEditingTest, BeamedEighthsInDMajorOnTheLineOfCBecomeCSharpsAndADotTakesAnEighthFromTheNextNote) {
  SheetEditing f;
  // The 2 in the measure's third place is the key, D major with its two sharps. The opening notes
  // are given as natural pitches, so a C sharp in the result can only come from the drop.
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "E5"), N(1, "E5"), N(1, "E5")}, {}, 2}}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  auto* eighths = LibraryFigure(f, [](auto& figure) { return editor_test::IsNoteGroup(figure, {0.5f, 0.5f}); });
  ASSERT_NE(eighths, nullptr);
  ASSERT_TRUE(Drop(f, *eighths, HeadOf(f, 0, 0, 0)));
  const auto& notes = f.Score().AllStaves[0]->Measures[0]->Notes;
  // The pair takes the place of the first quarter: 0.5 + 0.5 = 1, so the three E5 quarters keep
  // their time.
  ASSERT_EQ(Lengths(f.Score(), 0, 0), (std::vector<float>{0.5f, 0.5f, 1, 1, 1}));
  for (int n = 0; n < 2; ++n) EXPECT_EQ(*notes[static_cast<size_t>(n)]->Pitch, sheet_test::P("C#5")) << "note " << n;
  EXPECT_EQ(UndoSystem::History().Count(), 1);

  auto* dot = LibraryFigure(f, [](auto& figure) { return editor_test::IsDecorator(figure, melodeck::DecoratorType::Dot); });
  ASSERT_NE(dot, nullptr);
  ASSERT_TRUE(Drop(f, *dot, HeadOf(f, 0, 0, 2)));
  // The note at index 2 is the first E5. The dot makes it 1.5 beats long, the E5 after it gives up
  // 0.5, and the measure still adds up to 0.5 + 0.5 + 1.5 + 0.5 + 1 = 4.
  EXPECT_EQ(Lengths(f.Score(), 0, 0), (std::vector<float>{0.5f, 0.5f, 1.5f, 0.5f, 1}));
  EXPECT_EQ(UndoSystem::History().Count(), 2);

  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
}

namespace {

melodeck::ChoiceDialog* ShownChoice() { return ShownDialog<melodeck::ChoiceDialog>(); }

// The library offers the slur figure; between equal pitches it places a tie.
melodeck::DraggableMenuFigure* SlurFigure(SheetEditing& f) {
  return LibraryFigure(f, [](auto& figure) { return editor_test::IsDecorator(figure, melodeck::DecoratorType::Slur); });
}

// Drops the slur figure on the first note and clicks the second.
void Connect(SheetEditing& f, int from, int to) {
  auto* slur = SlurFigure(f);
  // A failed assert in a helper returns from the helper only; the calling test runs on and reports
  // its own failures after it.
  ASSERT_NE(slur, nullptr);
  ASSERT_TRUE(Drop(f, *slur, HeadOf(f, 0, 0, from)));
  // Dropping the figure only fixes the start note. The connection stays open in this state until a
  // second note is clicked, so nothing has been placed yet.
  ASSERT_EQ(f.editor.State(), State::DraggingConnection);
  const Vector2 start = f.editor.NoteOnScreen(0, 0, from), end = f.editor.NoteOnScreen(0, 0, to);
  // The pointer travels to the second note in eight moves, so the preview can follow it before the
  // click that ends the connection.
  for (int i = 1; i <= 8; ++i) f.editor.MoveMouse(start + (end - start) * (static_cast<float>(i) / 8.0f));
  f.editor.MouseDown();
  f.editor.MouseUp();
  f.editor.Idle(2);
  f.KeepRun();
}

class TieOrSlurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The four quarters C5 C5 E5 C5 hold the cases the tests need: notes 0 and 1 are equal
    // neighbours, notes 1 and 3 are equal with another note between them, and notes 0 and 2
    // differ.
    f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "C5"), N(1, "E5"), N(1, "C5")}}}}}}));
  }
  [[nodiscard]] const melodeck::Note& NoteAt(int n) const { return *f.Score().AllStaves[0]->Measures[0]->Notes.at(static_cast<size_t>(n)); }
  SheetEditing f;
};

}  // namespace

TEST_F(TieOrSlurTest, ConsecutiveEqualPitchesTieWithoutAQuestion) {
  Connect(f, 0, 1);
  EXPECT_EQ(ShownChoice(), nullptr);
  EXPECT_TRUE(NoteAt(0).IsStartOfTie);
  EXPECT_TRUE(NoteAt(1).IsEndOfTie);
  // The drop and the click on the second note together make one step.
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_EQ(Shown(melodeck::Language::Get("msg-tie-applied")), 1);
  EXPECT_EQ(f.editor.State(), State::Select);
}

TEST_F(TieOrSlurTest, EqualPitchesApartAskWhetherATieOrASlurIsMeant) {
  Connect(f, 1, 3);
  melodeck::ChoiceDialog* question = ShownChoice();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->questionText->text(), melodeck::Language::Get("question-tie-or-slur"));
  EXPECT_EQ(question->choice1Text->text(), melodeck::Language::Get("tie-short"));
  EXPECT_EQ(question->choice2Text->text(), melodeck::Language::Get("slur-short"));
  // Nothing is recorded while the question is still open; the step depends on the answer.
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}

TEST_F(TieOrSlurTest, DifferentPitchesSlur) {
  Connect(f, 0, 2);
  EXPECT_EQ(ShownChoice(), nullptr);
  EXPECT_TRUE(NoteAt(0).IsStartOfSlur);
  EXPECT_TRUE(NoteAt(2).IsEndOfSlur);
  // The slur must not set the tie flags as well, since the two are kept apart on the note.
  EXPECT_FALSE(NoteAt(0).IsStartOfTie);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
}

// With a finger the dropped figure hides and the notice has no Escape hint; a tap on the next C
// ties it.
TEST_F(TieOrSlurTest, ATouchDropHidesTheFigureAndATapOnTheSecondNotePlacesIt) {
  auto* slur = SlurFigure(f);
  ASSERT_NE(slur, nullptr);
  const Vector2 start = editor_test::FigureOnScreen(f.editor, *slur);
  Vector2 at = start;
  f.editor.Touch({Finger(at, engine::TouchPhase::Began)});
  // `at` is advanced inside the call, so after ten moves it lies 60 pixels above the start, out of
  // the strip. The path to the note begins from there.
  for (int i = 0; i < 10; ++i) f.editor.Touch({Finger(at += Vector2{0, 6}, engine::TouchPhase::Moved)});
  ASSERT_EQ(f.editor.State(), State::DraggingMenuDecorator);
  const Vector2 target = f.editor.ScreenOf(HeadOf(f, 0, 0, 0)), from = at;
  for (int i = 1; i <= 12; ++i) f.editor.Touch({Finger(from + (target - from) * (static_cast<float>(i) / 12.0f), engine::TouchPhase::Moved)});
  f.editor.Touch({Finger(target, engine::TouchPhase::Ended)});
  // A frame without fingers follows the frame that reports the end, so the lift is complete before
  // the state is read.
  f.editor.Touch({});
  f.editor.Idle();
  ASSERT_EQ(f.editor.State(), State::DraggingConnection);
  const melodeck::DraggableMenuFigure* dragged = f.editor.parts.sheetActions->figureLibraryActions->FigureToDrag();
  // The figure still exists as the one being dragged; it is only inactive. That tells hiding it
  // apart from ending the connection.
  ASSERT_NE(dragged, nullptr);
  EXPECT_FALSE(dragged->gameObject().activeSelf());
  EXPECT_EQ(Shown(melodeck::Language::Get("msg-applying-tie-slur")), 1);

  const Vector2 second = f.editor.NoteOnScreen(0, 0, 1);
  f.editor.Touch({Finger(second, engine::TouchPhase::Began)});
  f.editor.Touch({Finger(second, engine::TouchPhase::Ended)});
  f.editor.Touch({});
  f.editor.Idle(2);
  EXPECT_EQ(f.editor.State(), State::Select);
  EXPECT_TRUE(NoteAt(0).IsStartOfTie);
  EXPECT_TRUE(NoteAt(1).IsEndOfTie);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
}

// Released over the library, or Escape: nothing is placed, and the notice says so.
TEST_F(TieOrSlurTest, AReleaseOverTheLibraryOrEscapeAbandonsTheConnection) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Both ways of giving up run in the same fixture. That works because a cancelled connection has
  // to leave the score and the history as they were, which the end of each pass checks.
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "escape" : "library");
    auto* slur = SlurFigure(f);
    ASSERT_NE(slur, nullptr);
    ASSERT_TRUE(Drop(f, *slur, HeadOf(f, 0, 0, 0)));
    ASSERT_EQ(f.editor.State(), State::DraggingConnection);
    if (escape) {
      f.editor.Tap(engine::KeyCode::Escape);
    } else {
      f.editor.Click(editor_test::FigureOnScreen(f.editor, *slur));
    }
    f.editor.Idle(2);
    EXPECT_EQ(f.editor.State(), State::Select);
    // The figure has to be let go as well; leaving the connection state alone would not be enough.
    EXPECT_EQ(f.editor.parts.sheetActions->figureLibraryActions->FigureToDrag(), nullptr);
    // At least one rather than exactly one, as the notice of the first pass may still be up when
    // the second cancels.
    EXPECT_GE(Shown(melodeck::Language::Get("msg-cancelled-tie-slur-application")), 1);
    EXPECT_TRUE(f.Score() == *initial);
    EXPECT_EQ(UndoSystem::History().Count(), 0);
  }
}

// With the mouse the preview follows the hovered note: a tie in the colour of the pitch over the
// same pitch, a white slur over another, none over a rest or the start note, where the dragged
// figure shows again.
TEST(SheetEditingTest, TheConnectionPreviewFollowsTheHoveredNote) {
  SheetEditing f;
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "C5"), N(1, "E5"), sheet_test::R(1)}}}}}}));
  auto* slur = SlurFigure(f);
  ASSERT_NE(slur, nullptr);
  ASSERT_TRUE(Drop(f, *slur, HeadOf(f, 0, 0, 0)));
  ASSERT_EQ(f.editor.State(), State::DraggingConnection);
  struct Preview {
    int ties = 0, slurs = 0;
    std::optional<engine::Color> color;
  };
  const auto preview = [] {
    Preview p;
    for (auto* arc : engine::GameObject::FindObjectsOfType<melodeck::DecoratorObject>()) {
      // Skips hidden arcs and those that belong to a library figure. The dragged slur figure is
      // made of the same kind of object and would otherwise be counted as a preview.
      if (!arc->gameObject().activeInHierarchy() || arc->GetComponentInParent<melodeck::DraggableMenuFigure>() != nullptr) continue;
      if (arc->Type != melodeck::DecoratorType::Tie && arc->Type != melodeck::DecoratorType::Slur) continue;
      (arc->Type == melodeck::DecoratorType::Tie ? p.ties : p.slurs)++;
      // Keeps the colour of the last arc found, which is enough because the cases expect at most
      // one.
      if (arc->spriteRenderer != nullptr) p.color = arc->spriteRenderer->color();
    }
    return p;
  };
  const melodeck::DraggableMenuFigure& dragged = *f.editor.parts.sheetActions->figureLibraryActions->FigureToDrag();
  // The order is deliberate in its effect: the rest comes right after the slur over E5, so a
  // preview that is not taken away again would be caught there. The first case expects the colour
  // of tone 0, which is C.
  const struct {
    int note, ties, slurs;
    std::optional<engine::Color> color;
  } cases[] = {
      {1, 1, 0, melodeck::NoteUtils::ToneToColor(0)},
      {2, 0, 1, engine::Color::white()},
      {3, 0, 0, std::nullopt},
      {0, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    f.editor.MoveMouse(f.editor.NoteOnScreen(0, 0, c.note));
    f.editor.Idle();
    const Preview p = preview();
    EXPECT_EQ(p.ties, c.ties);
    EXPECT_EQ(p.slurs, c.slurs);
    EXPECT_EQ(p.color, c.color);
    // The figure and the preview replace each other: the figure is active exactly when neither a
    // tie nor a slur is expected.
    EXPECT_EQ(dragged.gameObject().activeSelf(), c.ties + c.slurs == 0);
  }
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}

// A sharp on a rest and a dot on a dotted note change nothing.
TEST(SheetEditingTest, DecoratorsThatDoNotApplyChangeNothing) {
  SheetEditing f;
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{sheet_test::R(1), N(1.5f, "C5"), N(0.5f, "D5"), N(1, "E5")}}}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Makes sure that the length of 1.5 really was built as a dotted note; without that the dot case
  // would not test a second dot.
  ASSERT_TRUE(f.NoteOf(0, 0, 1).Length.IsDotted);
  const struct {
    melodeck::DecoratorType type;
    int note;
  } cases[] = {{melodeck::DecoratorType::Sharp, 0}, {melodeck::DecoratorType::Dot, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto* figure = LibraryFigure(f, [&c](auto& candidate) { return editor_test::IsDecorator(candidate, c.type); });
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(Drop(f, *figure, HeadOf(f, 0, 0, c.note)));
    // A decorator that cannot be applied must not leave the editor in a dragging state either.
    EXPECT_EQ(f.editor.State(), State::Select);
    EXPECT_TRUE(f.Score() == *initial);
    EXPECT_EQ(UndoSystem::History().Count(), 0);
  }
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

// On the rhythmic sheet a tie over different pitches first offers to give them all one pitch: the
// middle line's, with the tie over them, as one step.
TEST(SheetEditingTest, TheRhythmicTieThatChangesPitchesIsOneStep) {
  SheetEditing f;
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "D5"), N(1, "G5"), N(1, "C5")}}}}}}), [](EditorScene& editor) {
    editor.parts.toolbar->rhythmicSheetButton->set_isOn(true);
    editor.Idle(2);
  });
  melodeck::AwesomeToggle& rhythmic = *f.editor.parts.toolbar->rhythmicSheetButton;
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Counts the ties and slurs visible on the sheet, leaving out those drawn inside library
  // figures. A preview and a placed tie both count, so the number has to be read together with the
  // state of the score.
  const auto arcsShown = [] {
    int n = 0;
    for (auto* arc : engine::GameObject::FindObjectsOfType<melodeck::DecoratorObject>()) {
      const bool connection = arc->Type == melodeck::DecoratorType::Tie || arc->Type == melodeck::DecoratorType::Slur;
      const bool onSheet = arc->GetComponentInParent<melodeck::DraggableMenuFigure>() == nullptr;
      if (connection && onSheet && arc->gameObject().activeInHierarchy()) ++n;
    }
    return n;
  };
  // Starts from zero, so that an arc found while the question is open can only be the preview.
  ASSERT_EQ(arcsShown(), 0);

  // Declined: nothing changes and the preview goes.
  Connect(f, 0, 2);
  auto* question = ShownDialog<melodeck::ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->questionText->text(),
            melodeck::Language::Get("question-rhythmic-tie-changes-pitch") + " " + melodeck::Language::Get("question-continue"));
  EXPECT_GT(arcsShown(), 0) << "the preview stays while the question is open";
  f.editor.Idle(10);
  ClickDialogControl(f.editor, question->CancelButton->gameObject());
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  EXPECT_EQ(arcsShown(), 0);

  // The same connection again after the refusal, which also shows that declining leaves the editor
  // ready for a new one.
  Connect(f, 0, 2);
  question = ShownDialog<melodeck::ConfirmationDialog>();
  ASSERT_NE(question, nullptr);
  f.editor.Idle(10);
  ClickDialogControl(f.editor, question->ConfirmButton->gameObject());

  // Note 1 lies between the two ends and is changed as well: C5, D5 and G5 all become B4, the
  // middle line in the treble clef. Note 3 lies beyond the end and keeps its C5.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(*f.NoteOf(0, 0, n).Pitch, sheet_test::P("B4")) << "note " << n;
  EXPECT_EQ(*f.NoteOf(0, 0, 3).Pitch, sheet_test::P("C5"));
  EXPECT_TRUE(f.NoteOf(0, 0, 0).IsStartOfTie);
  EXPECT_TRUE(f.NoteOf(0, 0, 2).IsEndOfTie);
  EXPECT_FALSE(f.NoteOf(0, 0, 3).IsEndOfTie);
  // The new pitches and the tie share one step, so a single undo takes back both.
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
  rhythmic.set_isOn(false);
  f.editor.Idle();
}

// The title and the author are edited in the same dialog and confirmed together, so the rejected
// title must not hold back the new author.
TEST(SheetEditingTest, AnEmptyTitleKeepsTheOldOneAndANewAuthorMarksTheScoreUnsavedWithoutAStep) {
  SheetEditing f;
  f.editor.parts.melodeck->CreateScore(sheet_test::MakeScore({{"Solo", {{M{{N(4, "C5")}}}}}}, "Ode", "Ann"));
  // With the history still empty, a save index of -1 counts as saved, as the assert below
  // confirms. Without this baseline the check for unsaved changes at the end would prove nothing.
  UndoSystem::SetLastSaveIndex(-1);
  f.editor.Idle(2);
  ASSERT_FALSE(UndoSystem::HasUnsavedChanges());
  const auto title = FindOnScreen(f, HitType::ScoreInformation);
  ASSERT_TRUE(title);
  f.editor.Click(*title);
  f.editor.Idle(10);
  auto* dialog = ShownDialog<melodeck::ScoreInfoDialog>();
  ASSERT_NE(dialog, nullptr);
  // Only blanks, which have to be treated like an empty title.
  dialog->scoreNameNew->set_text("   ");
  dialog->authorNameNew->set_text("Bea");
  dialog->Confirm();
  f.editor.Idle(10);
  EXPECT_EQ(f.Score().Title, "Ode");
  EXPECT_EQ(f.Score().Author, "Bea");
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  // The history is empty at this point, so the unsaved state cannot be derived from its length;
  // the change of author has to mark it separately.
  EXPECT_TRUE(UndoSystem::HasUnsavedChanges());
}

// Measures 2 to 5 in 3/4 between two in 4/4: a 6/8 tapped on measure 2 covers the run up to the
// next signature.
TEST(SheetEditingTest, ATimeSignatureChangeCoversTheRunOfMeasuresThatShareIt) {
  SheetEditing f;
  M common{{N(4, "C5")}};
  // Three beats long, which fills a 3/4 and a 6/8 measure alike, as six eighths equal three
  // quarters. The change of signature therefore needs no notes split or added.
  M waltz{{N(3, "E5")}};
  waltz.beats = 3;
  f.Open(sheet_test::MakeScore({{"Solo", {{common, waltz, waltz, waltz, waltz, common}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // The first drawn signature would be that of measure 0, so the filter asks for the one at index
  // 1, where the 3/4 run begins.
  const auto sign = FindOnScreen(f, HitType::TimeSignature, [](const auto& hit) { return hit.MeasureObj && hit.MeasureObj->MeasureIndex == 1; });
  ASSERT_TRUE(sign);
  f.editor.Click(*sign);
  f.editor.Idle(10);
  auto* dialog = ShownDialog<melodeck::TimeSignatureDialog>();
  ASSERT_NE(dialog, nullptr);
  // The limit of eight clicks keeps the loop finite if the spinner misses its target; the asserts
  // below then report the number it stopped at.
  for (int i = 0; i < 8 && dialog->UpperNumber() != 6; ++i) ClickDialogControl(f.editor, *dialog->upperSpinner()->plusButton);
  for (int i = 0; i < 8 && dialog->LowerNumber() != 8; ++i) ClickDialogControl(f.editor, *dialog->lowerSpinner()->plusButton);
  ASSERT_EQ(dialog->UpperNumber(), 6);
  ASSERT_EQ(dialog->LowerNumber(), 8);
  ClickDialogControl(f.editor, dialog->ConfirmButton->gameObject());
  f.editor.Idle(10);
  const auto& measures = f.Score().AllStaves[0]->Measures;
  // Indices 1 to 4 are the run that shared 3/4. The 4/4 measures at 0 and 5 bound it on both sides
  // and are checked next.
  for (int m = 1; m <= 4; ++m) EXPECT_EQ(measures[static_cast<size_t>(m)]->TimeSignature, melodeck::TimeSignature(6, 8)) << "measure " << m;
  EXPECT_EQ(measures[0]->TimeSignature, melodeck::TimeSignature(4, 4));
  EXPECT_EQ(measures[5]->TimeSignature, melodeck::TimeSignature(4, 4));
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
}

namespace {

// The drawn repeat sign of that type (on that measure, or any).
const melodeck::RepeatSignObject* RepeatSign(melodeck::RepeatSignType type, int measure = -1) {
  // Stays null when nothing matches, and the last match wins when several do, so a sheet with two
  // signs of one type needs the measure. Signs with their collider off are passed over, as those
  // are the highlighted copies and not the signs to press.
  const melodeck::RepeatSignObject* sign = nullptr;
  for (auto* candidate : engine::GameObject::FindObjectsOfType<melodeck::RepeatSignObject>()) {
    const auto* drawnIn = candidate->GetComponentInParent<melodeck::MeasureObject>();
    const bool there = measure < 0 || (drawnIn != nullptr && drawnIn->MeasureIndex == measure);
    if (candidate->RepeatSignType == type && candidate->collider != nullptr && candidate->collider->enabled() && there) sign = candidate;
  }
  return sign;
}

// The highlighted copies of pressed signs, whose colliders are off.
int RepeatSignCopies() {
  int n = 0;
  for (auto* sign : engine::GameObject::FindObjectsOfType<melodeck::RepeatSignObject>()) {
    if (sign->collider == nullptr || !sign->collider->enabled()) ++n;
  }
  return n;
}

// Presses the repeat sign of that type and drags it so that it lies on the bar at `barX` (world).
void DragRepeatSign(SheetEditing& f, melodeck::RepeatSignType type, float barX, int measure = -1) {
  const melodeck::RepeatSignObject* sign = RepeatSign(type, measure);
  ASSERT_NE(sign, nullptr);
  const engine::Vector3 centre = sign->collider->bounds().center;
  Vector2 p = f.editor.ScreenOf(centre);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  // The pointer holds the sign by the centre of its collider, but it is the sign's own position
  // that should end on the bar. The distance between the two is added to the target: with the
  // centre 0.2 to the right of the position, the pointer goes to barX + 0.2.
  const Vector2 to = f.editor.ScreenOf({barX + (centre.x - sign->transform().position().x), centre.y, centre.z});
  // `p` stays at the press point while the moves step from there to the target in twelfths.
  for (int i = 1; i <= 12; ++i) f.editor.MoveMouse(p + (to - p) * (static_cast<float>(i) / 12.0f));
  ASSERT_EQ(f.editor.State(), State::DraggingRepeatSign);
  f.editor.MouseUp();
  f.editor.Idle(2);
  f.KeepRun();
}

// The world x of the bar that closes measure m of the first staff.
float BarAfter(const SheetEditing& f, int m) {
  // The right edge of the measure's highlight collider is taken as the bar. The bar after measure
  // m is thus also where measure m + 1 begins.
  const auto& measure = f.editor.parts.scoreObject->GetMeasure(0, m);
  return measure.Highlight->GetComponent<engine::BoxCollider2D>()->bounds().max().x;
}

class RepeatSignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six measures with a section over indices 1 and 2. That leaves one measure before it and
    // three after it, room for drags in both directions.
    std::vector<M> measures(6, M{{N(4, "C5")}});
    measures[1].repeatStart = true;
    measures[2].repeatEnd = true;
    f.Open(sheet_test::MakeScore({{"Solo", {measures}}}));
  }
  [[nodiscard]] bool EndAt(int m) const { return f.Score().AllStaves[0]->Measures.at(static_cast<size_t>(m))->HasRepeatEnd; }
  SheetEditing f;
};

}  // namespace

TEST_F(RepeatSignTest, AnEndSignDraggedTwoMeasuresRightGrowsTheSectionInOneStep) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // The end sign closes measure 2 and is dropped on the bar that closes measure 4, so the section
  // grows from measures 1 to 2 to measures 1 to 4.
  DragRepeatSign(f, melodeck::RepeatSignType::End, BarAfter(f, 4));
  EXPECT_FALSE(EndAt(2));
  EXPECT_TRUE(EndAt(4));
  EXPECT_TRUE(f.Score().AllStaves[0]->Measures[1]->HasRepeatStart);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
}

TEST_F(RepeatSignTest, AnEndSignDraggedBeforeItsStartChangesNothing) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // The bar after measure 0 is where the section starts. An end sign there would close measure 0,
  // one measure ahead of the start sign on measure 1.
  DragRepeatSign(f, melodeck::RepeatSignType::End, BarAfter(f, 0));
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  EXPECT_EQ(Shown(melodeck::Language::Get("msg-cant-drag-repeat-end-before-start")), 1);
}

TEST_F(RepeatSignTest, ATapInDeleteRemovesTheWholeSectionInOneStep) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  const melodeck::RepeatSignObject* sign = RepeatSign(melodeck::RepeatSignType::Start);
  ASSERT_NE(sign, nullptr);
  // The screen position is worked out before the mode changes, and the click then lands on the
  // same spot.
  const Vector2 at = f.editor.ScreenOf(sign->collider->bounds().center);
  ClickToolbarControl(f.editor, *f.editor.parts.toolbar->deleteModeToggle);
  f.editor.Click(at);
  f.editor.Idle(2);
  // Only the start sign was tapped, but its end sign on measure 2 has to go too, as a section
  // cannot keep just one of them.
  EXPECT_FALSE(f.Score().AllStaves[0]->Measures[1]->HasRepeatStart);
  EXPECT_FALSE(EndAt(2));
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
}

// Deleting happens on a tap. Holding the button for many frames turns the press into something
// else, and the release may then only clean up what the press had drawn.
TEST_F(RepeatSignTest, ALongPressInDeleteOnlyRemovesTheCopy) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  const melodeck::RepeatSignObject* sign = RepeatSign(melodeck::RepeatSignType::Start);
  ASSERT_NE(sign, nullptr);
  f.editor.Actions().ModeToggle(State::Delete);
  f.editor.Idle();
  f.editor.MoveMouse(f.editor.ScreenOf(sign->collider->bounds().center));
  f.editor.MouseDown();
  f.editor.Idle(3);
  // The copy has to be there while the button is down; otherwise its absence after the release
  // would prove nothing.
  EXPECT_EQ(RepeatSignCopies(), 1);
  // Keeps the button down for 40 more frames, long enough that the release no longer counts as a
  // tap.
  f.editor.Idle(40);
  f.editor.MouseUp();
  f.editor.Idle(2);
  EXPECT_EQ(RepeatSignCopies(), 0);
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}

// A second section over measures 4 and 5: its start sign dragged into the first section.
TEST_F(RepeatSignTest, AStartSignDraggedIntoAnotherSectionChangesNothing) {
  std::vector<M> measures(6, M{{N(4, "C5")}});
  measures[1].repeatStart = true;
  measures[2].repeatEnd = true;
  // With two start signs on the sheet, the drag below has to name measure 4 to pick this one. It
  // aims a tenth of the way into measure 2, past the bar after measure 1, which lies inside the
  // first section.
  measures[4].repeatStart = true;
  measures[5].repeatEnd = true;
  f.Open(sheet_test::MakeScore({{"Solo", {measures}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Into the left part of measure 2.
  DragRepeatSign(f, melodeck::RepeatSignType::Start, BarAfter(f, 1) + (BarAfter(f, 2) - BarAfter(f, 1)) * 0.1f, 4);
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  EXPECT_EQ(Shown(melodeck::Language::Get("msg-repeat-sign-cant-overlap-another-repeat-section")), 1);
  // A refused drag has to remove its highlighted copy as well as leave the score alone.
  EXPECT_EQ(RepeatSignCopies(), 0);
}

// Two selected notes in different measures of the two staves: after every intermediate undo the
// drawn notes of both changed measures are bound to the model again, not those of the pressed
// staff's measure on every staff.
TEST(SheetEditingTest, APitchDragRebindsTheChangedMeasuresOfEveryStaff) {
  SheetEditing f;
  // Taken before Open and used as the start of the history walk, so it relies on the fixture's
  // first score being equal to TwoStaves().
  const auto before = std::make_shared<melodeck::Score>(f.Score());
  f.Open(editor_test::TwoStaves(), [](EditorScene& editor) {
    editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
    // Staff 1, measure 1, while the pressed note sits on staff 0 in measure 0. With both staff and
    // measure different, binding the wrong measure cannot go unnoticed.
    editor.parts.selections->SelectNote(GlobalNoteIndex(1, 1, 0, -1), false);
  });
  const int c5 = f.StepOf(0, 0, 1), a4 = f.StepOf(1, 1, 0);
  Vector2 p = f.editor.NoteOnScreen(0, 0, 1);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  // Goes up, further up, back to the start pitch and up again, so the drag has to replace its step
  // in both directions and pass through the point where nothing is changed.
  for (int up : {1, 3, 0, 2}) {
    ASSERT_TRUE(f.MoveUntil(p, [&] { return f.StepOf(0, 0, 1); }, c5 + up));
    // The second note follows by the same number of steps although the pointer only holds the
    // first.
    EXPECT_EQ(f.StepOf(1, 1, 0), a4 + up);
    EXPECT_TRUE(f.DrawnNotesBound()) << up << " up";
  }
  f.editor.MouseUp();
  f.editor.Idle();
  // The four stops together leave one step, for two steps up on both notes.
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_TRUE(f.DrawnNotesBound());
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*before, *last);
  EXPECT_TRUE(f.DrawnNotesBound());
}

namespace {

// The bracket drawn at a measure on each staff: "h" a highlighted preview, "n" one in the colour
// of the second ending's, "_" none.
std::string Brackets(const SheetEditing& f, int measure) {
  const melodeck::ScoreObject& sheet = *f.editor.parts.scoreObject;
  // The normal colour is read from the bracket of the second ending on measure 5, so this needs a
  // score that has an ending there, before and during a drag.
  const engine::Color normal = sheet.GetMeasure(0, 5).RepeatEndingBracket->Bracket->mainLine->color();
  std::string text;
  for (int s = 0; s < 2; ++s) {
    const melodeck::RepeatEndingObject* ending = sheet.GetMeasure(s, measure).RepeatEndingBracket;
    const engine::Color color = ending != nullptr ? ending->Bracket->mainLine->color() : engine::Color();
    // Adds one letter per staff: \"nn\" means a normal bracket on both, \"hh\" a preview on both.
    // A missing bracket is tested first, so the default colour set above is not compared; \"?\"
    // marks a colour that is neither of the two.
    text += ending == nullptr ? "_" : color == melodeck::ScoreConsts::HIGHLIGHT_COLOR ? "h" : color == normal ? "n" : "?";
  }
  return text;
}

std::vector<std::string> AllBrackets(const SheetEditing& f) {
  std::vector<std::string> all;
  // Seven is the number of measures in the score of FirstEndingTest, and Brackets looks each of
  // them up on both staves.
  for (int m = 0; m < 7; ++m) all.push_back(Brackets(f, m));
  return all;
}

// Two staves of seven measures, a section from measure 1 to 4 with the first ending over 3 and 4
// and the second on 5.
class FirstEndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<M> measures(7, M{{N(4, "C5")}});
    measures[1].repeatStart = true;
    measures[4].repeatEnd = true;
    auto score = sheet_test::MakeScore({{"Solo", {measures, measures}}});
    (void)score->AddRepeatEnding({3, 4});
    // The ending belongs to the starting position, so its changes are cleared before the score is
    // opened and the tests count only the steps of their own drags.
    score->ClearChanges();
    f.Open(score);
    initial = std::make_shared<melodeck::Score>(f.Score());
    drawn = AllBrackets(f);
    // Pins down what the letters mean before a test relies on them: brackets where the first
    // ending starts, none in the measure before it. A failed assert in SetUp also keeps the test
    // body from running.
    ASSERT_EQ(drawn[3], "nn");
    ASSERT_EQ(drawn[2], "__");
    const auto found = FindOnScreen(f, HitType::SheetRepeatEnding, [](const auto& hit) { return hit.MeasureObj && hit.MeasureObj->MeasureIndex == 3; });
    ASSERT_TRUE(found);
    bracket = *found;
  }
  // Reads the lower staff, though the bracket is dragged over measures of the upper one, so the
  // result also shows that the change reaches both. A measure without an ending gives 0.
  [[nodiscard]] int EndingAt(int m) const { return f.Score().AllStaves[1]->Measures.at(static_cast<size_t>(m))->RepeatEndingNumber; }

  SheetEditing f;
  std::shared_ptr<melodeck::Score> initial;
  std::vector<std::string> drawn;
  Vector2 bracket;
};

}  // namespace

TEST_F(FirstEndingTest, TheBracketDraggedOneMeasureRightStartsTheEndingsThereInOneStep) {
  // The target is the middle of measure 4, one to the right of where the bracket starts.
  const Vector2 to = f.editor.MeasureOnScreen(0, 4, 0.5f, 0.5f);
  f.editor.MoveMouse(bracket);
  f.editor.MouseDown();
  for (int i = 1; i <= 8; ++i) f.editor.MoveMouse(bracket + (to - bracket) * (static_cast<float>(i) / 8.0f));
  ASSERT_EQ(f.editor.State(), State::DraggingRepeatEnding);
  f.editor.MouseUp();
  f.editor.Idle(2);
  // Before the drag, measures 3 and 4 carried 1 and measure 5 carried 2. Afterwards measure 3 is
  // outside the endings, the first one shrinks to measure 4, and the second stays where it was.
  EXPECT_EQ(EndingAt(3), 0);
  EXPECT_EQ(EndingAt(4), 1);
  EXPECT_EQ(EndingAt(5), 2);
  EXPECT_EQ(Brackets(f, 3), "__");
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
}

// A second finger ends the drag of the first ending's bracket without a release: nothing moves,
// and the previewed measures are drawn as they are again.
TEST_F(FirstEndingTest, ADragEndedWithoutAPointerPhaseLeavesNoPreview) {
  // This time to the left, to measure 2, which has no bracket in the opened score. A preview there
  // is thus easy to tell from what was drawn before.
  const Vector2 to = f.editor.MeasureOnScreen(0, 2, 0.5f, 0.5f);
  f.editor.Touch({Finger(bracket, engine::TouchPhase::Began)});
  for (int i = 1; i <= 8; ++i) f.editor.Touch({Finger(bracket + (to - bracket) * (static_cast<float>(i) / 8.0f), engine::TouchPhase::Moved)});
  ASSERT_EQ(f.editor.State(), State::DraggingRepeatEnding);
  ASSERT_EQ(Brackets(f, 2), "hh") << "the endings are previewed from measure 2";

  // The first finger is reported as resting, not lifted, while finger 1 comes down 200 pixels
  // beside it. The drag has to end in this very frame, without the release that would place the
  // endings.
  f.editor.Touch({Finger(to, engine::TouchPhase::Stationary), Finger(to + Vector2{200, 0}, engine::TouchPhase::Began, 1)});
  EXPECT_EQ(f.editor.State(), State::Select);
  // Both fingers lift only after the drag is over, and this late release must not place the
  // endings either.
  f.editor.Touch({Finger(to, engine::TouchPhase::Ended), Finger(to + Vector2{200, 0}, engine::TouchPhase::Ended, 1)});
  f.editor.Touch({});
  f.editor.Idle(5);
  // Compares the letters of all seven measures, since the drag may have recoloured or hidden
  // brackets besides those on measure 2.
  EXPECT_EQ(AllBrackets(f), drawn);
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}
