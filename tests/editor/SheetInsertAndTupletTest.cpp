#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/UndoSystem.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "editor/FigureLibraryActions.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/support/FigureDrag.h"
#include "editor/support/SheetEditing.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/log/LogType.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/dialogs/Dialog.h"
#include "framework/ui/TextSpinner.h"
#include "score/Score.h"
#include "score/TupletType.h"
#include "sheet/DraggableMenuDecorator.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/DraggableMenuNoteGroup.h"
#include "sheet/MeasureObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::FindOnScreen;
using editor_test::Finger;
using editor_test::Lengths;
using editor_test::SheetEditing;
using editor_test::ShownDialog;
using engine::Vector2;
using melodeck::UndoSystem;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;

namespace {

enum class Pointer { Mouse, Touch };

// A tap, or a press that moves `by` before its release, with the mouse or a finger.
void Tap(SheetEditing& f, Pointer pointer, Vector2 at, Vector2 by = {}) {
  if (pointer == Pointer::Mouse) {
    f.editor.MoveMouse(at);
    f.editor.MouseDown();
    for (int i = 1; i <= 4; ++i) f.editor.MoveMouse(at + by * (static_cast<float>(i) / 4.0f));
    f.editor.MouseUp();
  } else {
    f.editor.Touch({Finger(at, engine::TouchPhase::Began)});
    for (int i = 1; i <= 4; ++i) f.editor.Touch({Finger(at + by * (static_cast<float>(i) / 4.0f), engine::TouchPhase::Moved)});
    f.editor.Touch({Finger(at + by, engine::TouchPhase::Ended)});
    f.editor.Touch({});
  }
  f.editor.Idle();
}

bool GhostShows(const SheetEditing& f) {
  const melodeck::DraggableMenuFigure* ghost = f.editor.parts.sheetActions->figureLibraryActions->FigureToInsert();
  return ghost != nullptr && ghost->gameObject().activeSelf();
}

struct InsertCase {
  const char* name;
  Pointer pointer;
  bool ghost;
};

}  // namespace

// A tap on the figure chooses it; then every tap on the sheet writes it there, one step each. The
// ghost follows the mouse only; a press that moves is no tap.
TEST(SheetInsertTest, TheInsertToolInsertsTapByTap) {
  for (const InsertCase& c : {InsertCase{"mouse", Pointer::Mouse, true}, InsertCase{"touch", Pointer::Touch, false}}) {
    SCOPED_TRACE(c.name);
    SheetEditing f;
    f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "E5"), N(1, "G5"), N(1, "B5")}}, M{{N(4, "C5")}}}}}}));
    const auto initial = std::make_shared<melodeck::Score>(f.Score());
    auto* eighths = editor_test::LibraryFigure(f.editor, [](auto& figure) { return editor_test::IsNoteGroup(figure, {0.5f, 0.5f}); });
    ASSERT_NE(eighths, nullptr);
    Tap(f, c.pointer, editor_test::FigureOnScreen(f.editor, *eighths));
    ASSERT_EQ(f.editor.State(), State::Insert);
    EXPECT_EQ(f.editor.parts.selections->MenuFigure(), eighths);

    // The ghost's first note sits at the pointer: taps go where the heads are.
    const auto head = [&f](int n) { return f.editor.ScreenOf(editor_test::NoteAt(f.editor, 0, 0, n)); };
    const Vector2 first = head(0);
    if (c.pointer == Pointer::Mouse) f.editor.MoveMouse(first);
    f.editor.Idle();
    EXPECT_EQ(GhostShows(f), c.ghost);
    EXPECT_EQ(UndoSystem::History().Count(), 0);

    Tap(f, c.pointer, first);
    EXPECT_EQ(Lengths(f.Score(), 0, 0), (std::vector<float>{0.5f, 0.5f, 1, 1, 1}));
    EXPECT_EQ(*f.NoteOf(0, 0, 1).Pitch, sheet_test::P("C5"));
    EXPECT_EQ(GhostShows(f), c.ghost);
    ASSERT_EQ(UndoSystem::History().Count(), 1);

    // On the G, now the fourth note.
    Tap(f, c.pointer, head(3));
    EXPECT_EQ(Lengths(f.Score(), 0, 0), (std::vector<float>{0.5f, 0.5f, 1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(*f.NoteOf(0, 0, 4).Pitch, sheet_test::P("G5"));
    EXPECT_EQ(UndoSystem::History().Count(), 2);
    const auto edited = std::make_shared<melodeck::Score>(f.Score());

    // A press on the second measure that moves before its release, then one that does not.
    const Vector2 empty = f.editor.MeasureOnScreen(0, 1, 0.75f, 0.5f);
    engine::Vector3 world = f.editor.parts.sheetCamera->ScreenToWorldPoint({empty.x, empty.y, 0});
    world.z = 0;
    ASSERT_EQ(f.editor.parts.pointerHitCalculator->CalculatePointerHit(State::Insert, world).PointerHitType, HitType::SheetMeasure);
    Tap(f, c.pointer, empty, {40, 0});
    f.editor.Idle(30);
    EXPECT_TRUE(f.Score() == *edited);
    EXPECT_EQ(UndoSystem::History().Count(), 2);
    EXPECT_EQ(f.editor.State(), State::Insert);
    Tap(f, c.pointer, empty);
    EXPECT_EQ(UndoSystem::History().Count(), 3);
    EXPECT_FALSE(f.Score() == *edited);
    const auto last = std::make_shared<melodeck::Score>(f.Score());

    f.KeepRun();

    f.ExpectHistoryWalks(*initial, *last);
    EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
    EXPECT_EQ(f.editor.log.Count(engine::LogType::Error), 0);
  }
}

// A second tap on the chosen figure leaves the tool; a tap on another one switches the ghost. A
// sharp as the tool goes on the tapped note; a tap on a clef opens its dialog instead.
TEST(SheetInsertTest, TheToolSwitchesFiguresLeavesOnASecondTapAndLeavesClefsToTheirDialog) {
  SheetEditing f;
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "E5"), N(1, "G5"), N(1, "B5")}}}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  auto* sharp = editor_test::LibraryFigure(f.editor, [](auto& figure) { return editor_test::IsDecorator(figure, melodeck::DecoratorType::Sharp); });
  ASSERT_NE(sharp, nullptr);
  // A note group shown next to it.
  auto* group = editor_test::LibraryFigure(f.editor, [&f](auto& figure) {
    const float x = editor_test::FigureOnScreen(f.editor, figure).x;
    return dynamic_cast<melodeck::DraggableMenuNoteGroup*>(&figure) != nullptr && x > 20 && x < 1000;
  });
  ASSERT_NE(group, nullptr);
  const melodeck::FigureLibraryActions& figures = *f.editor.parts.sheetActions->figureLibraryActions;

  Tap(f, Pointer::Mouse, editor_test::FigureOnScreen(f.editor, *group));
  ASSERT_EQ(f.editor.State(), State::Insert);
  EXPECT_NE(dynamic_cast<melodeck::DraggableMenuNoteGroup*>(figures.FigureToInsert()), nullptr);
  Tap(f, Pointer::Mouse, editor_test::FigureOnScreen(f.editor, *group));
  EXPECT_EQ(f.editor.State(), State::Select);
  EXPECT_EQ(figures.FigureToInsert(), nullptr);

  Tap(f, Pointer::Mouse, editor_test::FigureOnScreen(f.editor, *group));
  Tap(f, Pointer::Mouse, editor_test::FigureOnScreen(f.editor, *sharp));
  ASSERT_EQ(f.editor.State(), State::Insert);
  EXPECT_EQ(f.editor.parts.selections->MenuFigure(), sharp);
  auto* ghost = dynamic_cast<melodeck::DraggableMenuDecorator*>(figures.FigureToInsert());
  ASSERT_NE(ghost, nullptr);
  for (auto* renderer : ghost->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    EXPECT_NEAR(renderer->color().a, 0.65f, 1e-3f);
  }
  // The sharp goes on the note under the pointer (its ghost sits to the left).
  Tap(f, Pointer::Mouse, f.editor.ScreenOf(editor_test::NoteAt(f.editor, 0, 0, 1)));
  EXPECT_EQ(*f.NoteOf(0, 0, 1).Pitch, sheet_test::P("E#5"));
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto sharpened = std::make_shared<melodeck::Score>(f.Score());

  const auto clef = FindOnScreen(f, HitType::SheetClef);
  ASSERT_TRUE(clef);
  Tap(f, Pointer::Touch, *clef);
  f.editor.Idle(10);
  auto* dialog = ShownDialog<melodeck::ClefDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  EXPECT_TRUE(f.Score() == *sharpened);
  ClickDialogControl(f.editor, dialog->CancelButton->gameObject());
  f.editor.Idle(8);
  EXPECT_EQ(f.editor.State(), State::Insert);

  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *sharpened);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

// Escape pressed while a dialog has the focus and released on the sheet leaves the tool on;
// pressed and released on the sheet it ends it.
TEST(SheetInsertTest, OnlyAnEscapePressedOnTheSheetLeavesTheTool) {
  SheetEditing f;
  auto* group = editor_test::LibraryFigure(f.editor, [](auto& figure) { return editor_test::IsNoteGroup(figure, {1}); });
  ASSERT_NE(group, nullptr);
  Tap(f, Pointer::Mouse, editor_test::FigureOnScreen(f.editor, *group));
  ASSERT_EQ(f.editor.State(), State::Insert);
  const auto clef = FindOnScreen(f, HitType::SheetClef);
  ASSERT_TRUE(clef);
  Tap(f, Pointer::Mouse, *clef);
  f.editor.Idle(10);
  auto* dialog = ShownDialog<melodeck::ClefDialog>();
  ASSERT_NE(dialog, nullptr);
  f.editor.KeyDown(engine::KeyCode::Escape);
  dialog->Cancel();
  f.editor.Idle(10);
  ASSERT_EQ(ShownDialog<melodeck::ClefDialog>(), nullptr);
  f.editor.KeyUp(engine::KeyCode::Escape);
  f.editor.Idle(2);
  EXPECT_EQ(f.editor.State(), State::Insert);

  // On the sheet Escape also asks about leaving for the projects; not leaving, the tool is off.
  f.editor.Tap(engine::KeyCode::Escape);
  f.editor.Idle(2);
  auto* question = ShownDialog<melodeck::Dialog>();
  ASSERT_NE(question, nullptr);
  question->Cancel();
  f.editor.Idle(10);
  EXPECT_EQ(f.editor.State(), State::Select);
  EXPECT_EQ(f.editor.parts.sheetActions->figureLibraryActions->FigureToInsert(), nullptr);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}

namespace {

melodeck::NotePtr Triplet(const std::string& pitch) {
  auto note = N(1.0f / 3, pitch);
  note->Length = melodeck::Length(1.0f / 3, melodeck::LengthType::Eighth, false, melodeck::TimeModification(melodeck::TupletType::Triplet));
  return note;
}

// Taps the tuplet mark of the group at `note` of the first measure; the dialog it opens.
melodeck::TupletDialog* TapTupletMark(SheetEditing& f, int note) {
  const auto mark = FindOnScreen(f, HitType::Tuplet, [note](const auto& hit) {
    return hit.NoteObj && hit.NoteObj->NoteIndex.MeasureIndex == 0 && hit.NoteObj->NoteIndex.NoteIndexInMeasure == note;
  });
  if (!mark) return nullptr;
  f.editor.Click(*mark);
  f.editor.Idle(10);
  return ShownDialog<melodeck::TupletDialog>();
}

// Steps the dialog's spinner to `type` with its buttons and confirms.
void ChooseAndConfirm(SheetEditing& f, melodeck::TupletDialog& dialog, melodeck::TupletType type) {
  melodeck::TextSpinner& spinner = *dialog.spinner();
  for (int i = 0; i < 10 && dialog.Tuplet() != type; ++i) {
    ClickDialogControl(f.editor, dialog.Tuplet() < type ? *spinner.plusButton : *spinner.minusButton);
  }
  ASSERT_EQ(dialog.Tuplet(), type);
  ClickDialogControl(f.editor, dialog.ConfirmButton->gameObject());
}

class TupletMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), Triplet("E5"), Triplet("F5"), Triplet("G5"), N(2, "C5")}}}}}}));
  }
  SheetEditing f;
};

}  // namespace

TEST_F(TupletMarkTest, ATripletBecomesAQuintupletInOneStepAndStaysWhenTripletIsChosen) {
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  auto* dialog = TapTupletMark(f, 1);
  ASSERT_NE(dialog, nullptr);
  ChooseAndConfirm(f, *dialog, melodeck::TupletType::Triplet);
  f.editor.Idle(3);
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);

  dialog = TapTupletMark(f, 1);
  ASSERT_NE(dialog, nullptr);
  ChooseAndConfirm(f, *dialog, melodeck::TupletType::Quintuplet);
  f.editor.Idle(3);
  const auto lengths = Lengths(f.Score(), 0, 0);
  ASSERT_EQ(lengths.size(), 7u);
  EXPECT_EQ(lengths.front(), 1);
  EXPECT_EQ(lengths.back(), 2);
  for (int n = 1; n <= 5; ++n) {
    const melodeck::Note& note = f.NoteOf(0, 0, n);
    EXPECT_NEAR(note.Length.Value, 0.2f, 1e-4f) << "note " << n;
    ASSERT_TRUE(note.Length.TimeModification) << "note " << n;
    EXPECT_EQ(note.Length.TimeModification->GetTupletType(), melodeck::TupletType::Quintuplet) << "note " << n;
  }
  EXPECT_EQ(*f.NoteOf(0, 0, 1).Pitch, sheet_test::P("E5")) << "the group keeps the tapped note's pitch";
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

// The dialog is answered after its note left every tuplet group (another score was opened under
// it, with a plain quarter there): nothing changes and nothing is recorded.
TEST_F(TupletMarkTest, AMarkWhoseNoteLiesInNoGroupChangesNothing) {
  auto* dialog = TapTupletMark(f, 1);
  ASSERT_NE(dialog, nullptr);
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C5"), N(1, "E5"), N(2, "C5")}}}}}}));
  const auto plain = std::make_shared<melodeck::Score>(f.Score());
  ASSERT_TRUE(f.editor.parts.scoreObject->GetMeasure(0, 0).TupletGroups.empty());
  ASSERT_EQ(ShownDialog<melodeck::TupletDialog>(), dialog) << "the dialog stays open over the new score";
  ChooseAndConfirm(f, *dialog, melodeck::TupletType::Quintuplet);
  f.editor.Idle(3);
  EXPECT_TRUE(f.Score() == *plain);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}
