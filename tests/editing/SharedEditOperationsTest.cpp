/*
 * Runs the static edit operations of SheetStaticMethods against a small score and checks what a
 * user would notice of them. A test sets up its score first, builds an EditorFixture on it, calls
 * one operation with the fixture's sheet and selections, and then reads the messages, the number
 * of undo steps, the selection and the cursor. An edit that goes through is expected to add
 * exactly one step, and a refused one none. Questions to the user are answered later than the call
 * that raises them, so those tests let frames pass before they look for the dialog or its effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/TempoDialog.h"
#include "editing/support/EditingScores.h"
#include "editing/support/EditorFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/dialogs/ConfirmationDialog.h"
#include "framework/dialogs/DialogLook.h"
#include "framework/ui/NumberSpinner.h"
#include "sheet/DecoratorObject.h"
#include "sheet/MeasureObject.h"

using namespace melodeck;
using editing_test::EditorFixture;
using editing_test::QuarterScore;
using score_test::MakeNote;
using NoteIndexes = SheetStaticMethods::NoteIndexesPerStaff;

namespace {

// Looks the wording up by its id, so expectations built with it follow the language data.
std::string Text(const std::string& id) { return Language::Get(id); }

// Gives null when the top of the undo stack is not a measure step. The tests use the result
// unchecked, so call it only after an edit that has committed.
std::shared_ptr<MeasureChangesHistoryNode> LastStep() {
  return std::dynamic_pointer_cast<MeasureChangesHistoryNode>(UndoSystem::GetUndoNode());
}

// Null while no confirmation dialog exists, which is how the tests tell that nothing was asked or
// that the question has closed.
ConfirmationDialog* Question() { return engine::GameObject::FindObjectOfType<ConfirmationDialog>(); }

}  // namespace

// ---- Measure properties ----

TEST(SharedEditOperations, ATempoChangeWarnsAboutGroupsThatHadItAndCommitsTheRest) {
  auto score = QuarterScore(6);
  // Gives measures 0 and 1 the tempo that is about to be asked for, so that only measure 4 has
  // something to change.
  for (int m : {0, 1}) score->AllStaves[0]->Measures[static_cast<size_t>(m)]->Bpm = 90;
  EditorFixture editor(score);
  // Neighbouring measures form one group: 0 and 1 are group 1, and 4 is group 2. Group 1 already
  // has 90 and is only warned about, yet that does not hold back the change to group 2.
  SheetStaticMethods::ChangeBpm({0, 1, 4}, 90, *editor.selections, editor.Sheet());
  EXPECT_EQ(editor.Messages(), (std::vector<std::string>{"Measure group 1 already has this tempo."}));
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_FLOAT_EQ(editor.score->AllStaves[0]->Measures[4]->Bpm, 90);
  // The first recorded change is at 4, so the measures that were only warned about come with no
  // entry before it.
  EXPECT_EQ(LastStep()->MeasureChanges[0].front(), MeasureChange(4, MeasureChangeType::Change));
}

TEST(SharedEditOperations, TheTempoComesFromTheDialogWhenOneIsGiven) {
  EditorFixture editor(QuarterScore(2));
  TempoDialog* dialog = TempoDialog::Create({}, 120.0f);
  editor.scene.fixture.Step(2);
  // Set after the dialog was created with 120, so the 72 found in the score must come from the
  // spinner's current number.
  dialog->tempoSpinner()->SetCurrentNumber(72);
  SheetStaticMethods::ChangeBpm({1}, *dialog, *editor.selections, editor.Sheet());
  EXPECT_FLOAT_EQ(editor.score->AllStaves[0]->Measures[1]->Bpm, 72);
  EXPECT_EQ(editor.Steps(), 1);
}

TEST(SharedEditOperations, AClefEveryGroupAlreadyHasWarnsPerGroupAndStaffAndCommitsNothing) {
  EditorFixture editor(QuarterScore(6, 2));
  editor.selections->SelectNotes({{NoteIndex(0, 0, -1)}, {NoteIndex(0, 0, -1)}}, true);
  const EditorFixture::State before = editor.Capture();
  // The staff index -1 stands for both staves here. Measures 0 and 1 make group 1 and measure 3
  // makes group 2, and the warnings run through the groups of one staff before the next, which
  // gives first, second, first, second.
  SheetStaticMethods::ChangeClef({0, 1, 3}, Clef(ClefType::Treble, 0), *editor.selections, editor.Sheet(), -1);
  const std::string first = "Measure group 1 already has this clef.";
  const std::string second = "Measure group 2 already has this clef.";
  EXPECT_EQ(editor.Messages(), (std::vector<std::string>{first, second, first, second}));
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(editor.Matches(before));
}

TEST(SharedEditOperations, AClefChangeWithMeasuresSelectedPutsTheCursorOnTheLastSelectedNote) {
  EditorFixture editor(QuarterScore(4, 2));
  editor.selections->SelectMeasure(editor.Sheet().GetMeasure(1, 2), true);
  // Names staff 1 as the only one to change, so staff 0 has to keep its treble clef.
  SheetStaticMethods::ChangeClef({2}, Clef(ClefType::Bass, 0), *editor.selections, editor.Sheet(), 1);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_EQ(editor.score->AllStaves[1]->Measures[2]->Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(editor.score->AllStaves[0]->Measures[2]->Clef.ClefType, ClefType::Treble);
  // Measure 2 holds four quarters, so its last note has index 3. The final -1 means the note as a
  // whole and not one member of a chord.
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(1, 2, 3, -1));
  EXPECT_EQ(LastStep()->NewCursorPosition, GlobalNoteIndex(1, 2, 3, -1));
}

TEST(SharedEditOperations, AKeyChangeCanTransposeTheNotes) {
  EditorFixture editor(QuarterScore(2));
  // The true asks for the notes to be transposed along with the key; measure 0 is not in the list
  // and must keep its pitches.
  SheetStaticMethods::ChangeKeySignature({1}, KeySignature(KeySignatureMode::Major, 2), true, *editor.selections,
                                         editor.Sheet());
  EXPECT_EQ(editor.score->AllStaves[0]->Measures[1]->KeySignature.Fifths, 2);
  // Checks only that the note has moved from its old pitch, not where it went.
  EXPECT_NE(*editor.score->AllStaves[0]->At(1, 0)->Pitch, Pitch(4, 1, 0));
  EXPECT_EQ(*editor.score->AllStaves[0]->At(0, 0)->Pitch, Pitch(4, 0, 0));
  EXPECT_EQ(editor.Steps(), 1);
}

// ---- Time signature ----

TEST(SharedEditOperations, TheTimeSignatureQuestionListsWhatTheRangeLoses) {
  auto score = QuarterScore(8);
  auto& measures = score->AllStaves[0]->Measures;
  // Index 4 lies inside the range 2 to 5, which the question shows counted from 1 as measures 3 to
  // 6.
  measures[4]->Clef = Clef(ClefType::Bass, 0);
  measures[4]->HasRepeatEnd = true;
  // Measures 3 to 6 lose a clef and a repeat section.
  Language::Load(LanguageZone::en_gb, true);
  // The second range, 7 to 7, is a single measure and adds no line to the text.
  EXPECT_EQ(SheetStaticMethods::ProcessChangeTimeSignatureWarnings(*score, {IndexRange(2, 5), IndexRange(7, 7)}),
            "Re-barring measures 3 to 6 removes these changes inside them: Clef and Repeat section.\n\n" + Text("question-continue"));
  // The tempo sits on measure 3, before the clef on 4, yet is named last: the kinds are listed in
  // a fixed order and not by position. With three kinds, a comma parts the first two and "and"
  // stands before the last.
  measures[3]->Bpm = 60;
  EXPECT_EQ(SheetStaticMethods::ProcessChangeTimeSignatureWarnings(*score, {IndexRange(2, 5)}),
            "Re-barring measures 3 to 6 removes these changes inside them: Clef, Repeat section and Tempo mark.\n\n" +
                Text("question-continue"));
  // A single measure never asks.
  EXPECT_EQ(SheetStaticMethods::ProcessChangeTimeSignatureWarnings(*score, {IndexRange(4, 4)}), "");
  // The loaded language is shared by the whole program, so it is taken down again. The checks
  // above are EXPECT and not ASSERT, so a failing one still reaches this line.
  Language::Unload();
}

TEST(SharedEditOperations, ReBarringWithoutLossCommitsAtOnceAndSelectsTheNewMeasures) {
  EditorFixture editor(QuarterScore(4, 2));
  SheetStaticMethods::ChangeTimeSignature({1, 2}, 3, 4, *editor.selections, editor.Sheet());
  // Measures 1 and 2 carry nothing that re-barring would remove, so no question comes up, and the
  // step below is there without a single frame having passed.
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_TRUE(editor.score->AllStaves[1]->Measures[1]->TimeSignature.Equals(TimeSignature(3, 4)));
  EXPECT_TRUE(editor.selections->Selections->StaffAt(1).IsMeasureSelected(1));
  const GlobalNoteIndex cursor = editor.selections->GetCursorNoteIndex();
  // Both staves were re-barred, and the cursor goes to the lower one.
  EXPECT_EQ(cursor.StaffIndexInScore, 1);
  EXPECT_EQ(LastStep()->NewCursorPosition, cursor);
  // Already there: a warning and nothing else.
  SheetStaticMethods::ChangeTimeSignature({1}, 3, 4, *editor.selections, editor.Sheet());
  EXPECT_EQ(editor.Messages().back(), Text("msg-measures-in-range-already-have-time-signature"));
  EXPECT_EQ(editor.Steps(), 1);
}

TEST(SharedEditOperations, TheTimeSignatureQuestionCommitsOnlyWhenConfirmed) {
  auto score = QuarterScore(6);
  // A clef change on the second measure of the range 2 to 3 is what re-barring would lose, and so
  // what raises the question.
  score->AllStaves[0]->Measures[3]->Clef = Clef(ClefType::Alto, 0);
  EditorFixture editor(score);
  const EditorFixture::State before = editor.Capture();
  SheetStaticMethods::ChangeTimeSignature({2, 3}, 2, 4, *editor.selections, editor.Sheet());
  // The operation has returned without committing. These frames let the dialog come up before it
  // is looked for.
  editor.scene.fixture.Step(40);
  ASSERT_NE(Question(), nullptr);
  // It destroys what it lists: asked in red.
  EXPECT_EQ(Question()->ConfirmButton->targetGraphic->color(), DialogLook::Danger);
  Question()->Cancel();
  editor.scene.fixture.Step(40);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(editor.Steps(), 0);
  // After a refusal the captured state has to hold again, not merely the step count.
  EXPECT_TRUE(editor.Matches(before));

  // Cancelling has dropped the request, so it is made a second time to try the other answer.
  SheetStaticMethods::ChangeTimeSignature({2, 3}, 2, 4, *editor.selections, editor.Sheet());
  editor.scene.fixture.Step(40);
  ASSERT_NE(Question(), nullptr);
  Question()->Confirm();
  // The commit is looked for only after these frames, once the confirmed dialog has had time to
  // act.
  editor.scene.fixture.Step(40);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_TRUE(editor.score->AllStaves[0]->Measures[2]->TimeSignature.Equals(TimeSignature(2, 4)));
}

// ---- Tuplets ----

TEST(SharedEditOperations, TupletsThatFitNowhereReportEachNoteAndCommitNothing) {
  // Lengths are in quarter notes: two dotted quarters and a plain one, 1.5 + 1.5 + 1, fill the 4/4
  // measure.
  auto score = editing_test::ScoreOf({score_test::StaffOf(
      editing_test::kFourFour, {{MakeNote(1.5f, score_test::C4), MakeNote(1.5f, score_test::D4), MakeNote(1.0f, score_test::E4)}})});
  EditorFixture editor(score);
  // Notes are handed over as one list per staff. Both dotted quarters are refused, so the call
  // returns false and there is one message for each, counted from 1: note index 0 of measure index
  // 0 reads as note 1 of measure 1.
  const bool changed = SheetStaticMethods::ReplaceWithTuplet({{NoteIndex(0, 0, -1), NoteIndex(0, 1, -1)}},
                                                             TupletType::Triplet, *editor.selections, editor.Sheet());
  EXPECT_FALSE(changed);
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_EQ(editor.Messages(), (std::vector<std::string>{"Triplet: note 1 of measure 1 cannot be divided this way.",
                                                         "Triplet: note 2 of measure 1 cannot be divided this way."}));
}

TEST(SharedEditOperations, ATupletSelectsItsNotesAndPutsTheCursorOnTheLastInput) {
  EditorFixture editor(QuarterScore(2));
  ASSERT_TRUE(SheetStaticMethods::ReplaceWithTuplet({{NoteIndex(1, 0, -1)}}, TupletType::Triplet, *editor.selections,
                                                    editor.Sheet()));
  EXPECT_EQ(editor.Steps(), 1);
  // The quarter at index 0 became three notes, so the selection covers indexes 0 to 2.
  EXPECT_EQ(editor.Selection(), (NoteIndexes{{NoteIndex(1, 0, -1), NoteIndex(1, 1, -1), NoteIndex(1, 2, -1)}}));
  // The cursor goes by the notes that were passed in, of which the last is index 0, and not by the
  // last note of the new triplet.
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(0, 1, 0, -1));
}

// ---- Deleting ----

TEST(SharedEditOperations, DeletingAMemberOfATwoNoteChordLeavesTheOtherAsAWholeNote) {
  auto score = editing_test::ScoreOf({score_test::StaffOf(
      editing_test::kFourFour, {{score_test::MakeChord(1.0f, {score_test::G4, score_test::C4}), MakeNote(1.0f, score_test::D4),
                                 MakeNote(2.0f, score_test::E4)}})});
  EditorFixture editor(score);
  // The last number picks a member of the chord; both members are selected and the cursor is on
  // member 1, the one about to go.
  editor.selections->SelectNotes({{NoteIndex(0, 0, 0), NoteIndex(0, 0, 1)}}, true);
  editor.selections->ChangeCursorNoteIndex(GlobalNoteIndex(0, 0, 0, 1), std::nullopt, std::nullopt);
  SheetStaticMethods::DeleteSingleNote(editor.Note(0, 0, 0, 1), editor.Sheet(), *editor.selections);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_FALSE(editor.score->AllStaves[0]->At(0, 0)->IsChord());
  // Once one member is left the note is no chord any more, so the two selected members 0 and 1
  // collapse into a single entry with -1. The cursor on the deleted member is turned into the
  // whole note the same way.
  EXPECT_EQ(editor.Selection(), (NoteIndexes{{NoteIndex(0, 0, -1)}}));
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 0, -1));
  EXPECT_EQ(LastStep()->NewSelectedNoteIndexes, (NoteIndexes{{NoteIndex(0, 0, -1)}}));
}

TEST(SharedEditOperations, DeletingARestDoesNothing) {
  auto score = editing_test::ScoreOf({score_test::StaffOf(
      editing_test::kFourFour, {{score_test::MakeRest(2.0f), MakeNote(2.0f, score_test::E4)}})});
  EditorFixture editor(score);
  // Index 0 is the rest. Removing it would leave a gap in the measure, so the call makes no step.
  SheetStaticMethods::DeleteSingleNote(editor.Note(0, 0, 0), editor.Sheet(), *editor.selections);
  EXPECT_EQ(editor.Steps(), 0);
}

// Dotted notes at 2 and 5 of a 7/4 measure; removing the dot of 2 puts a rest after it.
TEST(SharedEditOperations, RemovingDotsSelectsTheUndottedNotesWhereTheyNowStand) {
  auto score = editing_test::ScoreOf({score_test::StaffOf(
      TimeSignature(7, 4), {{MakeNote(1, score_test::C4), MakeNote(1, score_test::D4), MakeNote(1.5f, score_test::E4),
                             MakeNote(0.5f, score_test::F4), MakeNote(1, score_test::G4), MakeNote(1.5f, score_test::E4),
                             MakeNote(0.5f, score_test::D4)}})});
  EditorFixture editor(score);
  // Fatal checks, because the pointers to these dots are passed on below.
  ASSERT_TRUE(editor.Note(0, 0, 2).Dot);
  ASSERT_TRUE(editor.Note(0, 0, 5).Dot);
  // The later note is listed first, so the result must not hinge on the dots coming in score
  // order.
  SheetStaticMethods::DeleteDecorators({editor.Note(0, 0, 5).Dot.get(), editor.Note(0, 0, 2).Dot.get()}, editor.Sheet(),
                                       *editor.selections);
  EXPECT_EQ(editor.Steps(), 1);
  // Without its dot, note 2 lasts 1 instead of 1.5 and a rest of 0.5 follows it at index 3. That
  // moves the note from index 5 to 6, while note 2 itself stays where it was.
  EXPECT_EQ(editor.Selection(), (NoteIndexes{{NoteIndex(0, 2, -1), NoteIndex(0, 6, -1)}}));
  EXPECT_FALSE(editor.score->AllStaves[0]->At(0, 2)->Length.IsDotted);
  EXPECT_FALSE(editor.score->AllStaves[0]->At(0, 6)->Length.IsDotted);
  // The dot of note 2 came last in the list, and the cursor follows the last one.
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 2, -1));
}

TEST(SharedEditOperations, DeletingATieAndASlurKeepsTheSelection) {
  auto score = QuarterScore(2, 2);
  // A tie joins equal pitches.
  score->AllStaves[0]->At(0, 1)->Pitch = score_test::C4;
  // The tie and the slur are placed before the fixture is built, so that the sheet has objects for
  // them to be deleted by.
  score->AllStaves[0]->PlaceTie(NoteIndex(0, 0, -1), NoteIndex(0, 1, -1));
  score->AllStaves[1]->PlaceSlur(NoteIndex(1, 0, -1), NoteIndex(1, 2, -1));
  EditorFixture editor(score);
  ASSERT_FALSE(editor.Note(0, 0, 0).Ties.empty());
  ASSERT_FALSE(editor.Note(1, 1, 0).Slurs.empty());
  // Selects notes that neither the tie nor the slur touches, so that keeping them is told apart
  // from selecting the edited ones.
  editor.selections->SelectNotes({{NoteIndex(0, 3, -1)}, {NoteIndex(0, 3, -1)}}, true);
  const NoteIndexes selected = editor.Selection();
  // One call takes decorators of different kinds from different staves and still makes a single
  // undo step.
  SheetStaticMethods::DeleteDecorators({editor.Note(0, 0, 0).Ties[0].get(), editor.Note(1, 1, 0).Slurs[0].get()},
                                       editor.Sheet(), *editor.selections);
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_FALSE(editor.score->AllStaves[0]->At(0, 0)->GetNote(0).IsStartOfTie);
  EXPECT_FALSE(editor.score->AllStaves[1]->At(1, 0)->IsStartOfSlur);
  EXPECT_EQ(editor.Selection(), selected);
  EXPECT_TRUE(editor.Note(0, 0, 0).Ties.empty());
  // The cursor is the last decorator's note, on its own staff.
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(1, 1, 0, -1));
}

// ---- Inserting ----

TEST(SharedEditOperations, InsertingIntoAMeasureWithoutRoomShowsOnlyTheMessage) {
  EditorFixture editor(QuarterScore(2));
  const EditorFixture::State before = editor.Capture();
  // The half note would start after three quarters and end at 3 + 2 = 5, past the 4 the measure
  // lasts, so nothing is inserted.
  const bool inserted = SheetStaticMethods::SingleReplaceAt(editor.Sheet(), *editor.selections, GlobalNoteIndex(0, 0, 3, -1),
                                                            {MakeNote(2.0f, score_test::C4)}, false);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(editor.Steps(), 0);
  EXPECT_TRUE(editor.Matches(before));
  EXPECT_EQ(editor.Messages(), (std::vector<std::string>{"These notes do not fit into measure 1, which lasts 4 quarter notes."}));
}

TEST(SharedEditOperations, InsertingSelectsTheNewNotesAndPutsTheCursorOnTheLast) {
  EditorFixture editor(QuarterScore(2));
  ASSERT_TRUE(SheetStaticMethods::SingleReplaceAt(editor.Sheet(), *editor.selections, GlobalNoteIndex(0, 1, 1, -1),
                                                  {MakeNote(0.5f, score_test::C4), MakeNote(0.5f, score_test::E4)}, false));
  EXPECT_EQ(editor.Steps(), 1);
  // The two new eighths take the place of the quarter at index 1 and stand at 1 and 2.
  EXPECT_EQ(editor.Selection(), (NoteIndexes{{NoteIndex(1, 1, -1), NoteIndex(1, 2, -1)}}));
  EXPECT_EQ(LastStep()->NewCursorPosition, GlobalNoteIndex(0, 1, 2, -1));
  // Four quarters less the replaced one plus two eighths makes five notes, drawn as well as
  // stored.
  EXPECT_EQ(editor.Sheet().GetMeasure(0, 1).NoteObjects.size(), 5u);
}

// ---- Transposition aids ----

TEST(SharedEditOperations, TheClampStopsAtTwentyStepsAroundTheClefsMiddleLine) {
  // Treble clef: the middle line is B4, step 4 * 7 + 6 = 34; the limits are 54 and 14.
  auto score = editing_test::ScoreOf({score_test::StaffOf(
      editing_test::kFourFour, {{MakeNote(2.0f, Pitch(6, 0, 0)), MakeNote(2.0f, Pitch(4, 0, 0))}})});
  // The highest note limits the way up and the lowest the way down. C6 at 42 can rise 54 - 42 = 12
  // steps, and C4 at 28 can fall 28 - 14 = 14. In semitones, C6 to A7 is 21, and the raised limit
  // makes it 22.
  struct Case {
    int diff;
    bool semitones;
    int expected;
  };
  // C6 is step 42: up to 54 (A7) in steps; in semitones up to A#7, the limit raised by a semitone.
  for (const Case& c : {Case{5, false, 5}, Case{30, false, 12}, Case{-40, false, -14}, Case{30, true, 22}}) {
    // The call clamps its argument in place, so each case works on a copy and keeps its own value
    // for the failure message.
    int diff = c.diff;
    SheetStaticMethods::ClampTransposeDiffBasedOnClef(*score, 0, {NoteIndex(0, 0, -1), NoteIndex(0, 1, -1)}, diff,
                                                      c.semitones);
    EXPECT_EQ(diff, c.expected) << c.diff << (c.semitones ? " semitones" : " steps");
  }
}

TEST(SharedEditOperations, RangesOfBeamsAndMeasuresFollowTheLastClick) {
  auto score = QuarterScore(4);
  // The calls below rewrite these in place. The cursor is not set again between the first two, so
  // the second starts from what the first left.
  GlobalNoteIndex first(0, 2, 0, -1), last(0, 2, 3, -1), cursor(0, 3, 3, -1);
  // A press after the last click: the range starts at the click.
  SheetStaticMethods::UpdateSelectionRangeForBeamsAndMeasures(*score, std::nullopt, GlobalNoteIndex(0, 1, 1, -1), first,
                                                              last, cursor, false);
  EXPECT_EQ(first, GlobalNoteIndex(0, 1, 1, -1));
  EXPECT_EQ(cursor, GlobalNoteIndex(0, 3, 3, -1));
  // A press before it, with a ranged press in another measure: up to that range's end.
  first = GlobalNoteIndex(0, 0, 0, -1);
  last = GlobalNoteIndex(0, 0, 3, -1);
  SheetStaticMethods::UpdateSelectionRangeForBeamsAndMeasures(*score, NoteRange(0, NoteIndex(3, 0, -1), NoteIndex(3, 3, -1)),
                                                              GlobalNoteIndex(0, 3, 0, -1), first, last, cursor, false);
  // The end stretches from measure 0 to the end of the ranged press at measure 3, index 3, while
  // the cursor moves to the start, where the new press is.
  EXPECT_EQ(last, GlobalNoteIndex(0, 3, 3, -1));
  EXPECT_EQ(cursor, GlobalNoteIndex(0, 0, 0, -1));

  NoteIndex a(2, 1, -1), b(1, 0, -1);
  // The first index comes in behind the second. They leave in order, and the later one is pushed
  // from note 1 to note 3, so that the given range is covered whole.
  SheetStaticMethods::UpdateSelectionRangeForSingleNotes(NoteRange(0, NoteIndex(2, 0, -1), NoteIndex(2, 3, -1)), a, b);
  EXPECT_EQ(a, NoteIndex(1, 0, -1));
  EXPECT_EQ(b, NoteIndex(2, 3, -1));
}
