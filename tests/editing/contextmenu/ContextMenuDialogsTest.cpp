/*
 * Drives the commands that open dialogs, and checks refusals, the clipboard and which menu entries
 * are enabled. A dialog test selects something, calls the command, lets frames pass until the
 * dialog is up, sets its controls, confirms or cancels, lets frames pass again and then reads the
 * results. Commands do not hand back their dialog, so the tests look it up by type among the game
 * objects. Each test builds its own editor, but the clipboard and the active score settings are
 * reached through statics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/contextmenu/ContextMenuFixtures.h"
#include "editing/dialogs/AddMeasuresDialog.h"
#include "editing/dialogs/ClefDialog.h"
#include "editing/dialogs/KeySignatureDialog.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/dialogs/TimeSignatureDialog.h"
#include "editing/dialogs/TransposeDialog.h"
#include "editing/dialogs/TupletDialog.h"
#include "framework/UnknownEnumValueException.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/NumberSpinner.h"
#include "framework/ui/TextSpinner.h"
#include "engine/ui/Text.h"
#include "score/settings/ScoreSettings.h"
#include "score/support/EditBuilders.h"

using namespace melodeck;
using namespace contextmenu_test;
using editing_test::EditorFixture;
using A = ContextMenuActions;
using O = ContextMenuOptionType;

namespace {

// The open dialog of type D, past its opening.
template <class D>
D* Opened(EditorFixture& editor) {
  // Frames have to pass before the lookup, as the dialog opens over time. The result is null when
  // no such dialog came up, so callers check it before touching its controls.
  editor.scene.fixture.Step(40);
  return engine::GameObject::FindObjectOfType<D>();
}

// The null check ends only this helper, not the calling test, so a test that uses the dialog
// itself needs its own assertion.
template <class D>
void Confirm(EditorFixture& editor, D* dialog) {
  ASSERT_NE(dialog, nullptr);
  dialog->Confirm();
  editor.scene.fixture.Step(2);
}

bool AnyDialogOpen() { return engine::GameObject::FindObjectOfType<Dialog>() != nullptr; }

TEST(ContextMenuDialogs, WithNothingSelectedOnlySelectAllAndAddMeasuresAct) {
  using Command = void (A::*)();
  const std::vector<Command> refused = {
      &A::Copy, &A::PasteNotes, &A::PasteMeasures, &A::PasteMeasuresAfter, &A::CutNotes, &A::CutMeasures,
      &A::DeleteNotes, &A::DeleteMeasures, &A::AddRepeatSection, &A::DeleteRepeatSection,
      &A::AddRepeatSectionEnding, &A::DeleteRepeatSectionEnding, &A::Transpose, &A::Tuplet,
      &A::ChangeTimeSignature, &A::ChangeBpm, &A::ChangeClef, &A::ChangeKeySignature};
  // Runs one round more than the list has entries: the 18 commands take no argument, and the extra
  // round calls ReplaceWithTuplet, whose parameter keeps it out of a list of this pointer type.
  for (size_t i = 0; i <= refused.size(); ++i) {
    SCOPED_TRACE(i);
    EditorFixture editor(Duo());
    A actions(*editor.selections, editor.Sheet());
    const EditorFixture::State before = editor.Capture();
    if (i < refused.size()) {
      (actions.*refused[i])();
    } else {
      actions.ReplaceWithTuplet(TupletType::Triplet);
    }
    // The clipboard is empty here too, yet the paste commands must report the missing selection,
    // so that condition takes precedence over the empty clipboard.
    EXPECT_EQ(editor.Messages(), std::vector<std::string>{"Nothing is selected."});
    EXPECT_FALSE(ClipboardManager::HasContents());
    EXPECT_EQ(editor.Steps(), 0);
    EXPECT_TRUE(editor.Matches(before));
    // Waits as long as Opened does, because checking at once could miss a dialog that is still on
    // its way.
    editor.scene.fixture.Step(40);
    EXPECT_FALSE(AnyDialogOpen());
  }
}

TEST(ContextMenuDialogs, CopyFillsTheClipboardAndRecordsNothing) {
  EditorFixture editor(Duo());
  A actions(*editor.selections, editor.Sheet());
  editor.selections->SelectMeasures({{1}, {}});
  actions.Copy();
  EXPECT_TRUE(ClipboardManager::HasContents());
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(editor.Messages().empty());
}

TEST(ContextMenuDialogs, TransposeRefusesRestsAndMovesTheSelectionWithItsTiedNotesKeepingTheCursor) {
  auto score = Duo();
  auto& upper = *score->AllStaves[0];
  // Ties the F4 that ends measure 0 to a half-note F4 put in place of the chord, giving a tie
  // across the bar line of which only the first note gets selected later.
  upper.Measures[0]->Notes[3]->IsStartOfTie = true;
  upper.Measures[1]->Notes[0] = score_test::Tied(score_test::MakeNote(2, melodeck::Pitch(4, 3, 0)), false, true);
  EditorFixture editor(score);
  A actions(*editor.selections, editor.Sheet());

  editor.selections->SelectNote(GlobalNoteIndex(0, 1, 2, -1), true);
  actions.Transpose();
  EXPECT_EQ(editor.Messages(), std::vector<std::string>{"Rests cannot be transposed. Select some notes."});
  editor.scene.fixture.Step(40);
  EXPECT_FALSE(AnyDialogOpen());

  editor.selections->SelectNote(GlobalNoteIndex(0, 0, 3, -1), true);
  // Moves the cursor off the selected note, otherwise the test could not tell a kept cursor from
  // one that follows the transposed notes.
  editor.selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 0, 1, -1), std::nullopt, std::nullopt);
  actions.Transpose();
  auto* dialog = Opened<TransposeDialog>(editor);
  ASSERT_NE(dialog, nullptr);
  dialog->spinner()->SetCurrentNumber(2);
  Confirm(editor, dialog);
  // Raising by 2 turns F4 into G4, a whole tone, on both sides of the tie. The first 30 characters
  // end with the space after measure 1's rest.
  EXPECT_EQ(Written(*editor.score).substr(0, 30), "C4q D4q E4q G4q~ | G4h D4q rq ");
  // Only (0,3) was selected; its tied partner (1,0) was transposed and joins the selection.
  EXPECT_EQ(Written(editor.Selection()), "0:(0,3) 0:(1,0)");
  EXPECT_EQ(Written(editor.selections->GetCursorNoteIndex()), "0:(0,1)");
  EXPECT_EQ(editor.Steps(), 1);
}

TEST(ContextMenuDialogs, AddMeasuresWithNothingSelectedGoesToTheStartOrTheEndAndSelectsWhatItAdded) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "after");
    EditorFixture editor(Duo());
    A actions(*editor.selections, editor.Sheet());
    actions.AddMeasures();
    auto* dialog = Opened<AddMeasuresDialog>(editor);
    ASSERT_NE(dialog, nullptr);
    dialog->spinner()->SetCurrentNumber(2);
    dialog->addBeforeToggle->set_isOn(before);
    Confirm(editor, dialog);
    const auto& measures = editor.score->AllStaves[1]->Measures;
    ASSERT_EQ(measures.size(), 6u);
    // Adding after the four existing measures starts at index 4, adding before at 0. Each new
    // measure holds one selected entry per staff, so the after case reads 0:(4,0) 0:(5,0) 1:(4,0)
    // 1:(5,0).
    const int first = before ? 0 : 4;
    for (int m : {first, first + 1}) EXPECT_TRUE(measures[static_cast<size_t>(m)]->Notes.front()->IsRest) << m;
    EXPECT_EQ(Written(editor.selections->GetCursorNoteIndex()), "0:(" + std::to_string(first) + ",0)");
    EXPECT_EQ(Written(editor.Selection()), "0:(" + std::to_string(first) + ",0) 0:(" + std::to_string(first + 1) +
                                               ",0) 1:(" + std::to_string(first) + ",0) 1:(" +
                                               std::to_string(first + 1) + ",0)");
    EXPECT_EQ(editor.Steps(), 1);
  }
}

TEST(ContextMenuDialogs, TheTupletDialogReplacesTheSelectionWithTheChosenTuplet) {
  EditorFixture editor(Duo());
  A actions(*editor.selections, editor.Sheet());
  editor.selections->SelectNotes({{NoteIndex(0, 0, -1), NoteIndex(0, 1, -1)}, {}}, true);
  actions.Tuplet();
  auto* dialog = Opened<TupletDialog>(editor);
  ASSERT_NE(dialog, nullptr);
  // Read before confirming, so the test needs no particular preselected tuplet and does not use
  // the dialog once it may have closed.
  const TupletType chosen = dialog->Tuplet();
  Confirm(editor, dialog);
  EXPECT_EQ(editor.Steps(), 1);
  const Note& first = *editor.score->AllStaves[0]->Measures[0]->Notes[0];
  ASSERT_TRUE(first.Length.TimeModification);
  EXPECT_EQ(first.Length.TimeModification->GetTupletType(), chosen);
}

TEST(ContextMenuDialogs, MeasurePropertiesStartFromStaffZeroAndTheClefGoesToEverySelectedStaff) {
  auto score = Duo();
  // Gives the lower staff a different clef from the upper one. Only the lower staff is selected,
  // so a dialog that starts on Treble must have read staff 0.
  for (auto& m : score->AllStaves[1]->Measures) m->Clef = Clef(ClefType::Bass, 0);
  score->AllStaves[0]->Measures[2]->Bpm = 84;
  score->AllStaves[1]->Measures[2]->Bpm = 84;
  EditorFixture editor(score);
  A actions(*editor.selections, editor.Sheet());
  editor.selections->SelectMeasures({{}, {2}});

  actions.ChangeClef();
  auto* clef = Opened<ClefDialog>(editor);
  ASSERT_NE(clef, nullptr);
  EXPECT_EQ(clef->Clef(), ClefType::Treble);
  Confirm(editor, clef);
  EXPECT_EQ(editor.score->AllStaves[1]->Measures[2]->Clef.ClefType, ClefType::Treble);
  EXPECT_EQ(editor.score->AllStaves[1]->Measures[1]->Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(editor.Steps(), 1);

  editor.selections->SelectMeasures({{}, {2}});
  actions.ChangeBpm();
  auto* tempo = Opened<TempoDialog>(editor);
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(tempo->Bpm(), 84);
  // Each dialog is cancelled and given frames to go away before the next command, so that the
  // lookups deal with one dialog at a time.
  tempo->Cancel();
  editor.scene.fixture.Step(40);

  actions.ChangeTimeSignature();
  auto* time = Opened<TimeSignatureDialog>(editor);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->UpperNumber(), 4);
  EXPECT_EQ(time->LowerNumber(), 4);
  time->Cancel();
  editor.scene.fixture.Step(40);

  actions.ChangeKeySignature();
  auto* key = Opened<KeySignatureDialog>(editor);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Fifths(), 0);
  key->Cancel();
  editor.scene.fixture.Step(40);
  // Still the single step of the clef change: the three cancelled dialogs recorded nothing.
  EXPECT_EQ(editor.Steps(), 1);
}

TEST(ContextMenuDialogs, OneRunOverlappingASectionAsksAndConfirmingReplacesTheSection) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    EditorFixture editor(WithSection(Duo(), 1, 2));
    A actions(*editor.selections, editor.Sheet());
    // The section covers 1 to 2 and the selection 2 to 3, so they share measure 2. A single
    // overlapping run leads to a question, whereas in the command table several runs are placed
    // where possible and the rest reported in a message.
    editor.selections->SelectMeasures({{2, 3}, {}});
    actions.AddRepeatSection();
    auto* question = Opened<ConfirmationDialog>(editor);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->questionText->text(), Language::Get("question-repeat-section-overlap"));
    EXPECT_EQ(editor.Steps(), 0);
    if (confirm) {
      Confirm(editor, question);
    } else {
      question->Cancel();
      editor.scene.fixture.Step(40);
    }
    const auto& measures = editor.score->AllStaves[0]->Measures;
    // Replacing removes the old section whole: its start at measure 1 goes, and the new one starts
    // at 2 and ends at 3. Cancelling leaves the start at 1.
    EXPECT_EQ(measures[1]->HasRepeatStart, !confirm);
    EXPECT_EQ(measures[2]->HasRepeatStart, confirm);
    EXPECT_EQ(measures[3]->HasRepeatEnd, confirm);
    EXPECT_EQ(editor.Steps(), confirm ? 1 : 0);
  }
}

TEST(ContextMenuDialogs, ADialogConfirmedAfterItsCommandsAreGoneDoesNothing) {
  EditorFixture editor(Duo());
  // Held by pointer so that it can be destroyed while its dialog is still open; confirming must
  // then leave the score as it was.
  auto actions = std::make_unique<A>(*editor.selections, editor.Sheet());
  actions->AddMeasures();
  auto* dialog = Opened<AddMeasuresDialog>(editor);
  actions.reset();
  Confirm(editor, dialog);
  EXPECT_EQ(editor.score->AllStaves[0]->Measures.size(), 4u);
  EXPECT_EQ(editor.Steps(), 0);
}

TEST(ContextMenuDialogs, ValidationFollowsTheSelectionTheClipboardTheSheetAndTheCost) {
  EditorFixture editor(Duo());
  A actions(*editor.selections, editor.Sheet());
  const std::vector<O> everyEntry = {
      O::Copy, O::Paste, O::PasteNotes, O::PasteMeasures, O::PasteMeasuresAfter, O::Cut, O::CutNotes, O::CutMeasures,
      O::Delete, O::DeleteNotes, O::DeleteMeasures, O::SelectAllNotes, O::RepeatSection, O::AddRepeatSection,
      O::AddRepeatSectionEndings, O::DeleteRepeatSection, O::AddMeasures, O::Transpose, O::MeasureProperties,
      O::TimeSignature, O::Tempo, O::Clef, O::KeySignature, O::Tuplets, O::Duplet, O::Triplet, O::Quadruplet,
      O::Quintuplet, O::Sextuplet, O::Septuplet, O::Octuplet, O::Nonuplet, O::DeleteRepeatSectionEndings};
  // Collects in the order of everyEntry, so the comparisons below depend on that order as well as
  // on the contents.
  auto enabled = [&](bool expensive) {
    std::vector<O> on;
    for (O option : everyEntry) {
      if (actions.IsOptionCurrentlyValid(option, expensive)) on.push_back(option);
    }
    return on;
  };
  EXPECT_EQ(enabled(true), (std::vector<O>{O::SelectAllNotes, O::AddMeasures}));

  // A rest alone: everything but the paste entries; transposing only by the toolbar's cheap test.
  editor.selections->SelectNote(GlobalNoteIndex(0, 1, 2, -1), true);
  std::vector<O> withoutPaste;
  for (O option : everyEntry) {
    if (option != O::Paste && option != O::PasteNotes && option != O::PasteMeasures && option != O::PasteMeasuresAfter) {
      withoutPaste.push_back(option);
    }
  }
  EXPECT_EQ(enabled(false), withoutPaste);
  // The costlier test takes into account that only a rest is selected; the cheap one above still
  // offers Transpose.
  EXPECT_FALSE(actions.IsOptionCurrentlyValid(O::Transpose, true));

  actions.Copy();
  EXPECT_EQ(enabled(false), everyEntry);

  // The rhythmic sheet has no pitches to transpose, no clefs and no keys.
  ScoreSettings::Active->SetUseRhythmicSheet(true);
  for (O option : {O::Transpose, O::Clef, O::KeySignature}) EXPECT_FALSE(actions.IsOptionCurrentlyValid(option, false));
  EXPECT_TRUE(actions.IsOptionCurrentlyValid(O::TimeSignature, false));
  // Switched back because the settings are reached through a static pointer and could carry over
  // into other tests.
  ScoreSettings::Active->SetUseRhythmicSheet(false);

  // Numbers cast to the enum that match no known entry must raise an error naming the number,
  // instead of counting as disabled.
  for (int value : {0, 12, 13, -1, 36}) {
    try {
      (void)actions.IsOptionCurrentlyValid(static_cast<O>(value), true);
      ADD_FAILURE() << value;
    } catch (const UnknownEnumValueException& e) {
      EXPECT_EQ(std::string(e.what()), "Unknown ContextMenuOptionType " + std::to_string(value));
    }
  }
}

}  // namespace
