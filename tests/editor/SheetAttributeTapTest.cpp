/*
 * Opens a two-part score in a simulated editor, finds an attribute of the sheet on screen by its
 * hit type, and clicks it to reach the dialog that edits it. Each test then works on the dialog
 * object directly and reads the result back from the score, the shown dialogs and the undo
 * history. The score is copied before and after an edit so that ExpectHistoryWalks has both ends
 * of the history to compare with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "editing/UndoSystem.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/PartNameDialog.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/support/SheetEditing.h"
#include "engine/log/LogType.h"
#include "engine/ui/InputField.h"
#include "framework/dialogs/Dialog.h"
#include "framework/ui/TextSpinner.h"
#include "score/ClefType.h"
#include "score/Score.h"
#include "sheet/MeasureObject.h"
#include "sheet/PartObject.h"
#include "sheet/support/ZooScores.h"

using editor_test::FindOnScreen;
using editor_test::SheetEditing;
using editor_test::ShownDialog;
using engine::Vector2;
using melodeck::UndoSystem;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;

namespace {

// Two parts of one short staff each, both above the toolbar.
melodeck::ScorePtr Duet() {
  return sheet_test::MakeScore({{"Flute", {{M{{N(4, "C5")}}, M{{N(4, "D5")}}}}}, {"Oboe", {{M{{N(4, "E5")}}, M{{N(4, "F5")}}}}}});
}

}  // namespace

TEST(SheetAttributeTapTest, AClefConfirmedOnTheSecondStaffChangesOnlyThatStaff) {
  SheetEditing f;
  f.Open(Duet());
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Both staves draw a clef, so the filter on the staff index is what aims the click at the Oboe's
  // staff.
  const auto clef = FindOnScreen(f, HitType::SheetClef, [](const auto& hit) { return hit.MeasureObj && hit.MeasureObj->StaffIndexInScore == 1; });
  ASSERT_TRUE(clef);
  f.editor.Click(*clef);
  f.editor.Idle(10);
  auto* dialog = ShownDialog<melodeck::ClefDialog>();
  ASSERT_NE(dialog, nullptr);
  // The spinner takes a position in its list, not a clef type. The position is the distance of
  // Bass from Treble in the enum; the assert that follows checks that this arithmetic picked the
  // right entry.
  dialog->clefTypeSpinner()->SetCurrentIndex(static_cast<int>(melodeck::ClefType::Bass) - static_cast<int>(melodeck::ClefType::Treble));
  ASSERT_EQ(dialog->Clef(), melodeck::ClefType::Bass);
  dialog->Confirm();
  f.editor.Idle(10);
  EXPECT_EQ(f.Score().AllStaves[1]->Measures[0]->Clef.ClefType, melodeck::ClefType::Bass);
  EXPECT_EQ(f.Score().AllStaves[0]->Measures[0]->Clef.ClefType, melodeck::ClefType::Treble);
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

TEST(SheetAttributeTapTest, APressOnAClefThatMovesOpensNoDialog) {
  SheetEditing f;
  f.Open(Duet());
  const auto clef = FindOnScreen(f, HitType::SheetClef);
  ASSERT_TRUE(clef);
  f.editor.MoveMouse(*clef);
  f.editor.MouseDown();
  // Each offset is counted from the clef itself, so the pointer ends 48 pixels away from it and
  // the release is no longer a tap.
  for (int i = 1; i <= 6; ++i) f.editor.MoveMouse(*clef + Vector2{0, 8.0f * static_cast<float>(i)});
  f.editor.MouseUp();
  f.editor.Idle(10);
  // Asking for the base type Dialog makes this fail on a dialog of another kind too, not just on
  // the clef's.
  EXPECT_EQ(ShownDialog<melodeck::Dialog>(), nullptr);
  EXPECT_EQ(f.editor.State(), State::Select);
  // The same press without the move.
  const auto again = FindOnScreen(f, HitType::SheetClef);
  ASSERT_TRUE(again);
  f.editor.Click(*again);
  f.editor.Idle(10);
  EXPECT_NE(ShownDialog<melodeck::ClefDialog>(), nullptr);
}

// Only blanks around the names: nothing to rename and nothing recorded; a new name is one step.
TEST(SheetAttributeTapTest, APartNameChangedOnlyByBlanksStaysAndANewOneIsOneStep) {
  SheetEditing f;
  f.Open(Duet());
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // `steps` is the length of the whole history after that pass, not what the pass adds. The order
  // matters: the blank case has to come first and leave 0.
  const struct {
    const char* typed;
    int steps;
  } cases[] = {{"  Oboe ", 0}, {"Cor anglais", 1}};
  for (const auto& [typed, steps] : cases) {
    SCOPED_TRACE(typed);
    const auto label = FindOnScreen(f, HitType::PartObject, [](const auto& hit) { return hit.PartObj && hit.PartObj->part && hit.PartObj->part->Name != "Flute"; });
    ASSERT_TRUE(label);
    f.editor.Click(*label);
    f.editor.Idle(10);
    auto* dialog = ShownDialog<melodeck::PartNameDialog>();
    ASSERT_NE(dialog, nullptr);
    // On the second pass this also shows that the padded name typed before was not kept.
    EXPECT_EQ(dialog->PartName(), "Oboe");
    dialog->partNameComplete->set_text(typed);
    dialog->Confirm();
    f.editor.Idle(10);
    EXPECT_EQ(UndoSystem::History().Count(), steps);
  }
  EXPECT_EQ(f.Score().Parts[1]->Name, "Cor anglais");
  EXPECT_EQ(f.Score().Parts[0]->Name, "Flute");
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.ExpectHistoryWalks(*initial, *last);
}
