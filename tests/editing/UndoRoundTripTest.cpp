/*
 * Runs score edits against an EditorFixture and checks that the undo system can take them back and
 * repeat them. Edits() supplies a table of rows, each with a function that sets selection and
 * cursor and one that makes a single edit. The first test gives every row a new editor on a new
 * TableScore and compares snapshots along undo, redo and undo. The second test covers a refused
 * edit, which must leave no step behind. Rows that change the score directly clear its change
 * record first and finish with a cleanup or commit; the others leave that to SheetStaticMethods.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/support/EditingScores.h"
#include "editing/support/EditorFixture.h"
#include "sheet/DecoratorObject.h"

using namespace melodeck;
using editing_test::EditorFixture;
using score_test::MakeNote;
using NoteIndexes = SheetStaticMethods::NoteIndexesPerStaff;

namespace {

// For edits that put new content in place or remove notes: these callers also pass the changed
// notes or measures as the new selection, and a cursor.
constexpr CleanupType k21 = CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select;
// For ties, slurs: the notes stay where they are, so callers pass the selection they had before
// the edit.
constexpr CleanupType k264 = CleanupType::ReloadPitches | CleanupType::ProcessAllTiesAndSlurs;

// Two parts of six 4/4 measures: a repeated C to tie, a chord, a sharp, a dotted half.
ScorePtr TableScore() {
  auto score = editing_test::QuarterScore(6, 2);
  Staff& first = *score->AllStaves[0];
  // The "tie" row joins notes 0 and 1 of this measure, so the two need the same pitch.
  first.At(0, 1)->Pitch = score_test::C4;
  // Needs more than one member, because "delete a chord member" removes member 1 and the rest of
  // the chord must survive.
  first.Measures[2]->Notes[0] = score_test::MakeChord(1.0f, {score_test::G4, score_test::E4, score_test::C4});
  // "accidental removed" takes the Alter object of this note, so the pitch has to carry an
  // accidental.
  first.At(5, 0)->Pitch = Pitch(4, 3, 1);
  Staff& second = *score->AllStaves[1];
  // 3 + 1 beats fill the 4/4 measure exactly. The 3-beat note is a half with a dot (2 * 1.5), and
  // "dot removed" deletes that dot.
  second.Measures[3]->Notes = {MakeNote(3.0f, score_test::C4), MakeNote(1.0f, score_test::D4)};
  return score;
}

// Returns a copy, so an edit can still pass on the selection it started with after changing the
// score.
NoteIndexes Selected(EditorFixture& editor) { return editor.Selection(); }

GlobalNoteIndex Cursor(EditorFixture& editor) { return editor.selections->GetCursorNoteIndex(); }

// A commit of the notes the operations recorded, as the sheet interaction does after insertions.
void CommitRecordedNotes(EditorFixture& editor) {
  // Hands over whatever the score has recorded as changed, so callers run ClearChanges before
  // their edit.
  SheetStaticMethods::FinishReplaceAt(editor.Sheet(), *editor.selections,
                                      editor.score->CalculateLegacyChangedNoteIndexes(), false);
}

// One row of the table. The test takes its first snapshot between the two functions, so what
// prepare sets is the state undo must return to.
struct Edit {
  std::string name;
  // Selection and cursor before the edit.
  std::function<void(EditorFixture&)> prepare;
  // An ASSERT in here leaves only this function; the test looks for the failure afterwards.
  std::function<void(EditorFixture&)> edit;
};

// The outer list of notes has one entry per staff, and an empty entry selects nothing there. The
// cursor is set last, so the given index stands when the snapshot is taken.
void SelectNotes(EditorFixture& editor, const NoteIndexes& notes, GlobalNoteIndex cursor) {
  editor.selections->SelectNotes(notes, true);
  editor.selections->ChangeCursorNoteIndex(cursor, std::nullopt, std::nullopt);
}

// Structure edits start from what undoing them gives back: nothing selected, the cursor at the start.
void SelectNothing(EditorFixture& editor) {
  editor.selections->ClearSelections();
  editor.selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 0, 0, -1), std::nullopt, std::nullopt);
}

// The functions capture nothing and work only on the editor passed in, so rows can be added or
// reordered freely. The clipboard is shared between rows, which is why both paste rows copy before
// they paste.
std::vector<Edit> Edits() {
  const auto noteSelection = [](EditorFixture& e) {
    SelectNotes(e, {{NoteIndex(1, 1, -1), NoteIndex(1, 2, -1)}, {NoteIndex(1, 1, -1), NoteIndex(1, 2, -1)}},
                GlobalNoteIndex(0, 1, 2, -1));
  };
  const auto measureSelection = [](EditorFixture& e) {
    e.selections->SelectMeasure(e.Sheet().GetMeasure(0, 1), true);
    e.selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 1, 3, -1), std::nullopt, std::nullopt);
  };
  return {
      {"insert with overflow", noteSelection,
       [](EditorFixture& e) {
         // Without this, notes recorded by earlier work could end up in the commit below.
         e.score->ClearChanges();
         // Three beats starting at beat 3 reach beat 6 of a 4-beat measure, so two beats run over.
         // Measure 5 is also the last of the six, which makes this the overflow at the end of the
         // score.
         e.score->ReplaceAtTimeWithOverflow(0, 5, 3.0f, {MakeNote(2.0f, score_test::G4), MakeNote(1.0f, score_test::E4)},
                                            {});
         CommitRecordedNotes(e);
       }},
      {"insert at a note", noteSelection,
       [](EditorFixture& e) {
         // Two half-beat notes fill the one beat of the quarter they replace, so nothing runs
         // over.
         ASSERT_TRUE(SheetStaticMethods::SingleReplaceAt(e.Sheet(), *e.selections, GlobalNoteIndex(1, 4, 1, -1),
                                                         {MakeNote(0.5f, score_test::C4), MakeNote(0.5f, score_test::D4)},
                                                         true));
       }},
      {"delete notes", noteSelection,
       [](EditorFixture& e) {
         const NoteIndexes selection = Selected(e);
         e.score->ClearChanges();
         ASSERT_TRUE(e.score->DeleteNotes(selection));
         // Kept in a local because Cleanup takes a pointer to it.
         const NoteIndexes deleted = e.score->CalculateLegacyChangedNoteIndexes();
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k21, &deleted, Cursor(e));
       }},
      {"delete a chord member", [](EditorFixture& e) { SelectNotes(e, {{NoteIndex(2, 0, 1)}, {}}, GlobalNoteIndex(0, 2, 0, 1)); },
       [](EditorFixture& e) { SheetStaticMethods::DeleteSingleNote(e.Note(0, 2, 0, 1), e.Sheet(), *e.selections); }},
      {"tie", noteSelection,
       [](EditorFixture& e) {
         const NoteIndexes selection = Selected(e);
         e.score->ClearChanges();
         // The tie lies in measure 0 while the selection is in measure 1, so edited notes and
         // selected notes differ.
         e.score->AllStaves[0]->PlaceTie(NoteIndex(0, 0, -1), NoteIndex(0, 1, -1));
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k264, &selection, Cursor(e));
       }},
      {"slur", noteSelection,
       [](EditorFixture& e) {
         const NoteIndexes selection = Selected(e);
         e.score->ClearChanges();
         // Runs from measure 0 into measure 1, so the slur crosses a barline.
         e.score->AllStaves[1]->PlaceSlur(NoteIndex(0, 1, -1), NoteIndex(1, 2, -1));
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k264, &selection, Cursor(e));
       }},
      {"transpose", noteSelection,
       [](EditorFixture& e) {
         const NoteIndexes selection = Selected(e);
         e.score->ClearChanges();
         e.score->Transpose(selection, 3, true);
         SheetStaticMethods::ActOnTransposeResult(selection, e.Sheet(), *e.selections);
       }},
      {"clef", measureSelection,
       [](EditorFixture& e) {
         SheetStaticMethods::ChangeClef({1}, Clef(ClefType::Bass, 0), *e.selections, e.Sheet(), -1);
       }},
      {"key with transposition", measureSelection,
       [](EditorFixture& e) {
         SheetStaticMethods::ChangeKeySignature({1, 2}, KeySignature(KeySignatureMode::Major, -3), true, *e.selections,
                                                e.Sheet());
       }},
      {"time signature with re-barring", measureSelection,
       [](EditorFixture& e) { SheetStaticMethods::ChangeTimeSignature({0, 1}, 3, 4, *e.selections, e.Sheet()); }},
      {"tempo", measureSelection,
       [](EditorFixture& e) { SheetStaticMethods::ChangeBpm({1, 2}, 66, *e.selections, e.Sheet()); }},
      {"tuplet", noteSelection,
       [](EditorFixture& e) {
         ASSERT_TRUE(SheetStaticMethods::ReplaceWithTuplet({{NoteIndex(4, 1, -1)}, {NoteIndex(4, 1, -1)}},
                                                           TupletType::Triplet, *e.selections, e.Sheet()));
       }},
      {"dot added", noteSelection,
       [](EditorFixture& e) {
         e.score->ClearChanges();
         bool hadError = false;
         // A dot makes a 1-beat note 1.5 beats long. The measure was already full, so the edit
         // affects more than the note itself.
         ASSERT_TRUE(e.score->ToggleDottedNotes({{NoteIndex(3, 0, -1)}, {}}, hadError));
         CommitRecordedNotes(e);
       }},
      {"dot removed", noteSelection,
       [](EditorFixture& e) {
         SheetStaticMethods::DeleteDecorators({e.Note(1, 3, 0).Dot.get()}, e.Sheet(), *e.selections);
       }},
      {"accidental removed", noteSelection,
       [](EditorFixture& e) {
         SheetStaticMethods::DeleteDecorators({e.Note(0, 5, 0).Alter.get()}, e.Sheet(), *e.selections);
       }},
      {"measures added", measureSelection,
       [](EditorFixture& e) {
         e.score->ClearChanges();
         // Set before AddMeasures so that it is in place while the changes are recorded; both
         // paste rows do the same.
         e.score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
         e.score->AddMeasures({1}, 2, false);
         // Whole measures changed, so Cleanup gets null for the notes and this list as its last
         // argument.
         const SheetStaticMethods::MeasureIndexesPerStaff added = e.score->CalculateLegacyChangedMeasureIndexes();
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k21, nullptr, GlobalNoteIndex(0, 2, 0, -1), &added);
       }},
      {"measures deleted", measureSelection,
       [](EditorFixture& e) {
         e.score->ClearChanges();
         e.score->DeleteMeasures({1, 2});
         // No Select flag, no list and no cursor: the edit leaves nothing new to select. The
         // selected measure and the cursor's measure are among those deleted, so undo has to bring
         // both back.
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, CleanupType::DeselectAll | CleanupType::Reload, nullptr,
                                     std::nullopt);
       }},
      {"paste notes", noteSelection,
       [](EditorFixture& e) {
         ClipboardManager::Copy(*e.score, {1}, {true, true}, Selected(e));
         e.score->ClearChanges();
         e.score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
         // The copied notes 1 and 2 of measure 1 begin at beat 1 and are pasted at beat 1 of
         // measure 4, hence the cursor on note 1 there.
         e.score->PasteNotes(4, 1.0f, {true, true}, ClipboardManager::AcquireStavesNotes(),
                             ClipboardManager::CalculateNoteTimes());
         const NoteIndexes pasted = e.score->CalculateLegacyChangedNoteIndexes();
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k21, &pasted, GlobalNoteIndex(0, 4, 1, -1));
       }},
      {"paste measures", measureSelection,
       [](EditorFixture& e) {
         ClipboardManager::Copy(*e.score, {1}, {true, true}, Selected(e));
         e.score->ClearChanges();
         e.score->BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
         e.score->PasteMeasures({3}, {true, true}, ClipboardManager::AcquireStavesMeasures());
         const SheetStaticMethods::MeasureIndexesPerStaff pasted = e.score->CalculateLegacyChangedMeasureIndexes();
         SheetStaticMethods::Cleanup(e.Sheet(), *e.selections, k21, nullptr, GlobalNoteIndex(0, 3, 0, -1), &pasted);
       }},
      {"part and staff added", SelectNothing,
       [](EditorFixture& e) {
         // Each call changes the score at once and returns a record of it. Committing the records
         // together makes both changes a single step.
         std::vector<PartOrStaffChange> changes{e.score->AddPart(PartInstrumentType::Violin, 1)};
         changes.push_back(e.score->AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, 0, -1));
         e.CommitPartOrStaffChanges(changes);
       }},
      {"part renamed, moved and staff deleted", SelectNothing,
       [](EditorFixture& e) {
         // A braced list is evaluated left to right, so the rename and the instrument change reach
         // part 1 before it moves to position 0.
         std::vector<PartOrStaffChange> changes{e.score->RenamePart(1, "Cello", std::string("Vc.")),
                                                e.score->ChangeInstrument(1, PartInstrumentType::Cello),
                                                e.score->ReorderPart(1, 0)};
         // Indexes from here on refer to the order after the move. The new staff is added before
         // the deletion, so swapping these two lines would change what the indexes mean.
         changes.push_back(e.score->AddStaff(StaffInfo{Clef(ClefType::Alto, 0), KeySignature()}, 1, -1));
         changes.push_back(e.score->DeleteStaff(1, 0));
         e.CommitPartOrStaffChanges(changes);
       }},
  };
}

}  // namespace

// Each edit leaves one step; undo gives back the score, the selection and the cursor of before,
// redo the edited score, and a second undo the first state again.
TEST(UndoRoundTrip, EveryKindOfEditUndoesAndRedoesExactly) {
  for (const Edit& edit : Edits()) {
    SCOPED_TRACE(edit.name);
    EditorFixture editor(TableScore());
    edit.prepare(editor);
    // Taken after prepare, so the selection and cursor set there are part of what undo must
    // restore.
    const EditorFixture::State before = editor.Capture();
    edit.edit(editor);
    // A fatal failure inside edit does not stop this function by itself. Returning here skips the
    // remaining rows too.
    if (::testing::Test::HasFatalFailure()) return;
    editor.scene.fixture.Step();
    EXPECT_EQ(editor.Steps(), 1);
    // An edit without effect would let every comparison after undo pass for nothing.
    EXPECT_FALSE(EditorFixture::SameScore(*editor.score, *before.score)) << "the edit changed nothing";
    const EditorFixture::State after = editor.Capture();
    EXPECT_TRUE(editor.Matches(after, false));
    EXPECT_TRUE(editor.SheetMatchesScore());

    // Fatal, because the checks that follow mean nothing if no undo took place.
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Matches(before));
    EXPECT_TRUE(editor.SheetMatchesScore());
    ASSERT_TRUE(editor.Redo());
    EXPECT_TRUE(editor.Matches(after, false));
    EXPECT_TRUE(editor.SheetMatchesScore());
    // Shows that redo put the step back in a state that can be undone again.
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.Matches(before));
    EXPECT_TRUE(editor.SheetMatchesScore());
    // The history held one step, so nothing may be left below it.
    EXPECT_FALSE(editor.Undo());
  }
}

TEST(UndoRoundTrip, ANoteTooShortLeavesNoStepAndTheScoreUnchanged) {
  auto score = TableScore();
  // 0.0625 + 3.9375 = 4 beats, so the measure is full and only the length of its first note stands
  // in the way of a triplet.
  score->AllStaves[1]->Measures[4]->Notes = {MakeNote(0.0625f, score_test::C4), MakeNote(3.9375f, score_test::D4)};
  score->AllStaves[1]->Measures[4]->FixOverflowsAndUnderflows();
  EditorFixture editor(score);
  // Only staff 1 has the short note; note 0 of staff 0 is still a quarter. The refusal must
  // therefore leave both staves alone, not just the one that cannot be split.
  SelectNotes(editor, {{NoteIndex(4, 0, -1)}, {NoteIndex(4, 0, -1)}}, GlobalNoteIndex(0, 4, 0, -1));
  const EditorFixture::State before = editor.Capture();
  EXPECT_FALSE(SheetStaticMethods::ReplaceWithTuplet({{NoteIndex(4, 0, -1)}, {NoteIndex(4, 0, -1)}}, TupletType::Triplet,
                                                     *editor.selections, editor.Sheet()));
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(editor.Matches(before));
  EXPECT_TRUE(editor.SheetMatchesScore());
  // Fatal, so a missing message ends the test before front() is read.
  ASSERT_EQ(editor.Messages().size(), 1u);
  EXPECT_EQ(editor.notifications->Queue().front()->Type, NotificationType::Error);
}
