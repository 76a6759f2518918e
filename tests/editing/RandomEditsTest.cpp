/*
 * Takes a long random walk of edits, undos and redos through a real editor and checks the score,
 * the sheet and the history after each action. RandomEditor picks and performs an edit; the test
 * captures the state before it, then tells from the history index whether a step was recorded.
 * Recorded steps go into a list that runs parallel to the undo history, and later undos and redos
 * are compared with its entries. The seed is fixed, so the action number in a failure message
 * leads back to the same edit when the same build runs again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editing/support/EditingScores.h"
#include "editing/support/EditorFixture.h"
#include "score/NoteSequenceTypeExtension.h"
#include "score/ScoreException.h"
#include "score/changes/NoteTooShortException.h"
#include "sheet/DecoratorObject.h"

using namespace melodeck;
using editing_test::EditorFixture;
using NoteIndexes = SheetStaticMethods::NoteIndexesPerStaff;

namespace {

// For edits after which the old indexes no longer hold: drop the selection, rebuild the sheet,
// then select what the edit produced. Each use passes Cleanup a list of note or measure indexes
// for that last part.
constexpr CleanupType k21 = CleanupType::DeselectAll | CleanupType::Reload | CleanupType::Select;

// Random edits of an editor's score, each committed the way its command commits it.
class RandomEditor {
 public:
  // Keeps a reference to the fixture, which must outlive this object. All draws come from one
  // generator, so adding, removing or reordering a draw changes the rest of the walk.
  RandomEditor(EditorFixture& editor, unsigned seed) : e_(editor), random_(seed) {}

  // Both ends are included, which is why callers picking an index pass the count minus one. An
  // empty range, with to below from, is not allowed.
  int Int(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  // The draw runs from 1 to 100, so 0 percent never succeeds and 100 percent always does.
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  [[nodiscard]] int StaffCount() const { return static_cast<int>(e_.score->AllStaves.size()); }
  // Read from the first staff and used for all of them, so the staves must have equal numbers of
  // measures.
  [[nodiscard]] int MeasureCount() const { return static_cast<int>(e_.score->AllStaves[0]->Measures.size()); }
  const Staff& StaffAt(int s) const { return *e_.score->AllStaves[static_cast<size_t>(s)]; }
  // An IndexInChord of -1 addresses the note as a whole. Each measure must hold at least one note,
  // or the range for the draw would be empty.
  NoteIndex RandomNote(int s) {
    const int m = Int(0, MeasureCount() - 1);
    return NoteIndex(m, Int(0, StaffAt(s)[m]->Count() - 1), -1);
  }
  // A chord member now and then, else the whole note.
  NoteIndex RandomNoteOrMember(int s) {
    NoteIndex index = RandomNote(s);
    const Note& note = *StaffAt(s)[index];
    if (note.IsChord() && Chance(60)) index.IndexInChord = Int(0, note.GetNoteCount() - 1);
    return index;
  }
  // One pitch in five draws its last argument from -1 to 1; as 0 is among the three values, about
  // 13 in 100 end up with a non-zero one.
  Pitch RandomPitch() { return Pitch(Int(3, 5), Int(0, 6), Chance(20) ? Int(-1, 1) : 0); }

  // A run of notes on some staves, aligned in time by the selection model.
  void ChangeSelection() {
    if (Chance(20)) {
      e_.selections->DeselectAllNotes();
    } else {
      const int s = Int(0, StaffCount() - 1);
      const NoteIndex from = RandomNote(s);
      const NoteIndex to = StaffAt(s).IterateNoteIndex(from, Int(0, 4));
      e_.selections->SelectRange(GlobalNoteIndex(s, from), GlobalNoteIndex(s, to), true);
      if (StaffCount() > 1 && Chance(30)) {
        // The next staff, wrapping round: of three staves, staff 2 is paired with staff 0.
        const int other = (s + 1) % StaffCount();
        e_.selections->SelectNote(GlobalNoteIndex(other, RandomNote(other)), false);
      }
      if (Chance(30)) e_.selections->SelectNote(GlobalNoteIndex(s, RandomNoteOrMember(s)), false);
    }
    // The cursor is placed independently of the selection and may be on another staff, so edits
    // also meet the case where the two disagree.
    const int s = Int(0, StaffCount() - 1);
    e_.selections->ChangeCursorNoteIndex(GlobalNoteIndex(s, RandomNote(s)), std::nullopt, std::nullopt);
  }

  // The cursor on the first listed note, as the commands that give no cursor to the commit move it.
  void CursorToFirst(const NoteIndexes& lists) {
    for (size_t s = 0; s < lists.size(); ++s) {
      // Staves with an empty list are skipped, and if all lists are empty the cursor stays where
      // it is.
      if (lists[s].empty()) continue;
      e_.selections->ChangeCursorNoteIndex(GlobalNoteIndex(static_cast<int>(s), lists[s].front()), std::nullopt,
                                           std::nullopt);
      return;
    }
  }
  void CursorToMeasure(int measure) {
    const int s = std::max(e_.score->GetFirstVisibleStaffIndex(), 0);
    // The clamp matters after a deletion: removing measures 4 and 5 of six passes 4 here, but only
    // 0 to 3 are left, so the cursor goes to 3.
    e_.selections->ChangeCursorNoteIndex(GlobalNoteIndex(s, std::min(measure, MeasureCount() - 1), 0, -1), std::nullopt,
                                         std::nullopt);
  }

  std::vector<NotePtr> RandomFigure() {
    // The result is dereferenced at once, so every number in this range must be a sequence type
    // that GetNote has notes for.
    auto notes = *NoteSequenceTypeExtension::GetNote(static_cast<NoteSequenceType>(Int(0, 14)));
    for (NotePtr& note : notes) {
      if (!note->IsRest) note->Pitch = RandomPitch();
    }
    return notes;
  }

  std::vector<int> RandomMeasureRun(int maxLength) {
    const int first = Int(0, MeasureCount() - 1);
    // Cut off at the last measure: with six measures, a start at 5 gives just {5} whatever the
    // length drawn. The run holds at least one measure, so callers may use front and back.
    const int last = std::min(MeasureCount() - 1, first + Int(0, maxLength - 1));
    std::vector<int> run;
    for (int m = first; m <= last; ++m) run.push_back(m);
    return run;
  }

  // Whole notes that are not rests, of the current selection.
  NoteIndexes SelectedPitchedNotes() {
    NoteIndexes lists = e_.Selection();
    for (size_t s = 0; s < lists.size(); ++s) {
      // Erasing inside each list keeps one list per staff, so a list's position still names its
      // staff even when the list becomes empty.
      std::erase_if(lists[s], [&](const NoteIndex& i) {
        return i.IndexInChord != -1 || StaffAt(static_cast<int>(s))[i]->IsRest;
      });
    }
    return lists;
  }

  // Performs one edit and returns a name for failure messages. The name does not say reliably
  // whether a step was recorded; the caller learns that from the history. The 18 values are
  // equally likely, and ties and slurs own two of them.
  std::string Edit() {
    ScoreObject& sheet = e_.Sheet();
    SelectionsController& selections = *e_.selections;
    Score& score = *e_.score;
    switch (Int(0, 17)) {
      case 0: {
        const NoteIndexes selection = e_.Selection();
        // The changed indexes are read back from the score after the edit, so changes recorded
        // earlier are cleared first or they would be reported as part of this one.
        score.ClearChanges();
        try {
          if (!score.DeleteNotes(selection)) return "delete notes (nothing)";
        } catch (const NoteTooShortException& exception) {
          // The exception can arrive with the edit partly done. The test demands an unchanged
          // score when no step was recorded, so the edit is rolled back before returning.
          SheetStaticMethods::RevertAfterNoteTooShort(sheet, exception);
          return "delete notes (too short)";
        }
        const NoteIndexes deleted = score.CalculateLegacyChangedNoteIndexes();
        SheetStaticMethods::Cleanup(sheet, selections, k21, &deleted, std::nullopt);
        // Cleanup was given no cursor, so it is moved afterwards, onto the first index the
        // deletion reported.
        CursorToFirst(deleted);
        return "delete notes";
      }
      case 1: {
        const int s = Int(0, StaffCount() - 1);
        const GlobalNoteIndex where(s, RandomNote(s));
        // The cursor follows only an insertion that took place.
        if (SheetStaticMethods::SingleReplaceAt(sheet, selections, where, RandomFigure(), Chance(50))) {
          selections.ChangeCursorNoteIndex(where, std::nullopt, std::nullopt);
        }
        return "insert at a note";
      }
      case 2: {
        const int s = Int(0, StaffCount() - 1);
        const int m = Int(0, MeasureCount() - 1);
        // Picks a start on a grid of 0.25 that lies before the end of the measure: a length of 4
        // allows 0 to 15, hence times from 0 to 3.75.
        const float time = 0.25f * static_cast<float>(Int(0, static_cast<int>(StaffAt(s)[m]->TimeSignature.Length() * 4) - 1));
        score.ClearChanges();
        score.ReplaceAtTimeWithOverflow(s, m, time, RandomFigure(), {});
        const NoteIndexes inserted = score.CalculateLegacyChangedNoteIndexes();
        SheetStaticMethods::FinishReplaceAt(sheet, selections, inserted, false);
        CursorToFirst(inserted);
        return "insert with overflow";
      }
      case 3: {
        const NoteIndexes notes = SelectedPitchedNotes();
        score.ClearChanges();
        // A shift of 0 and an empty selection are both possible, so this can also be an edit that
        // changes nothing.
        score.Transpose(notes, Int(-3, 3), Chance(50));
        SheetStaticMethods::ActOnTransposeResult(notes, sheet, selections);
        return "transpose";
      }
      case 4: {
        const ClefType types[] = {ClefType::Treble, ClefType::Bass, ClefType::Alto, ClefType::Tenor};
        SheetStaticMethods::ChangeClef(RandomMeasureRun(3), Clef(types[Int(0, 3)], 0), selections, sheet, -1);
        return "clef";
      }
      case 5:
        SheetStaticMethods::ChangeKeySignature(RandomMeasureRun(3), KeySignature(KeySignatureMode::Major, Int(-5, 5)),
                                               Chance(50), selections, sheet);
        return "key signature";
      case 6: {
        const std::vector<int> run = RandomMeasureRun(2);
        const int upper = Int(2, 6);
        const int lower = Chance(70) ? 4 : 8;
        // Any warning means the user would have to be asked first. The edit is given up here,
        // before anything has changed.
        if (!SheetStaticMethods::ProcessChangeTimeSignatureWarnings(score, {IndexRange(run.front(), run.back())}).empty()) {
          return "time signature (would ask)";
        }
        SheetStaticMethods::ChangeTimeSignature(run, upper, lower, selections, sheet);
        return "time signature";
      }
      case 7:
        SheetStaticMethods::ChangeBpm(RandomMeasureRun(2), static_cast<float>(Int(40, 200)), selections, sheet);
        return "tempo";
      case 8: {
        const TupletType types[] = {TupletType::Duplet, TupletType::Triplet, TupletType::Quintuplet};
        SheetStaticMethods::ReplaceWithTuplet(types[Int(0, 2)], selections, sheet);
        return "tuplet";
      }
      case 9: {
        const NoteIndexes notes = SelectedPitchedNotes();
        score.ClearChanges();
        // Needed as an argument only. It is ignored along with the return value, because the test
        // judges the outcome by the history.
        bool hadError = false;
        try {
          (void)score.ToggleDottedNotes(notes, hadError);
        } catch (const NoteTooShortException& exception) {
          SheetStaticMethods::RevertAfterNoteTooShort(sheet, exception);
          return "dots (too short)";
        }
        const NoteIndexes changed = score.CalculateLegacyChangedNoteIndexes();
        SheetStaticMethods::FinishReplaceAt(sheet, selections, changed, false);
        CursorToFirst(changed);
        return "dots";
      }
      case 10: {
        const int s = Int(0, StaffCount() - 1);
        const NoteIndex index = RandomNote(s);
        // The sheet is asked for notes of visible staves only, here and when a single note is
        // deleted.
        if (!score.IsStaffVisible(s)) return "decorators (hidden)";
        NoteObject& note = sheet.GetNote(s, index);
        std::vector<DecoratorObject*> decorators;
        for (const auto& tie : note.Ties) decorators.push_back(tie.get());
        for (const auto& slur : note.Slurs) decorators.push_back(slur.get());
        if (note.Alter) decorators.push_back(note.Alter.get());
        if (note.Dot) decorators.push_back(note.Dot.get());
        if (decorators.empty()) return "decorators (none)";
        // The last entry is taken, so the order of collection decides: a note with a tie and a dot
        // loses its dot, one with a tie and a slur loses the slur. The pointers are borrowed from
        // the note and not used after this call.
        SheetStaticMethods::DeleteDecorators({decorators.back()}, sheet, selections);
        return "delete decorator";
      }
      case 11:
      case 12: {
        const int s = Int(0, StaffCount() - 1);
        const NoteIndex first = RandomNote(s);
        const NoteIndex second = StaffAt(s).IterateNoteIndex(first, 1);
        // The sheet joins notes only; a slur that ends on a rest is the model's to refuse.
        if (StaffAt(s)[first]->IsRest || StaffAt(s)[second]->IsRest) return "tie or slur (rest)";
        // A tie or slur leaves the notes in place, so the selection and cursor from before are
        // handed back to Cleanup and only pitches, ties and slurs are refreshed.
        const NoteIndexes selection = e_.Selection();
        score.ClearChanges();
        // Nothing is rolled back on refusal. The test's check for an unchanged score therefore
        // requires the model to throw before it has altered anything.
        try {
          if (Chance(50)) {
            score.AllStaves[static_cast<size_t>(s)]->PlaceTie(first, second);
          } else {
            score.AllStaves[static_cast<size_t>(s)]->PlaceSlur(first, second);
          }
        } catch (const ScoreException&) {
          return "tie or slur (refused)";
        }
        SheetStaticMethods::Cleanup(sheet, selections, CleanupType::ReloadPitches | CleanupType::ProcessAllTiesAndSlurs,
                                    &selection, selections.GetCursorNoteIndex());
        return "tie or slur";
      }
      case 13: {
        score.ClearChanges();
        // Keeps the score's size in bounds: above 10 measures it always deletes, from 3 to 10 half
        // the time, and at 2 or fewer it always adds. A run has at most two measures, so at least
        // one is left.
        if (MeasureCount() > 10 || (MeasureCount() > 2 && Chance(50))) {
          const std::vector<int> run = RandomMeasureRun(2);
          score.DeleteMeasures(run);
          // The deleted measures leave nothing to select, hence no index list and no Select flag.
          SheetStaticMethods::Cleanup(sheet, selections, CleanupType::DeselectAll | CleanupType::Reload, nullptr,
                                      std::nullopt);
          CursorToMeasure(run.front());
          return "delete measures";
        }
        score.BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
        score.AddMeasures(RandomMeasureRun(2), Int(1, 2), Chance(50));
        const SheetStaticMethods::MeasureIndexesPerStaff added = score.CalculateLegacyChangedMeasureIndexes();
        SheetStaticMethods::Cleanup(sheet, selections, k21, nullptr, std::nullopt, &added);
        // Uses the first staff's list, or the start of the score if that list is empty.
        CursorToMeasure(added.at(0).empty() ? 0 : added[0].front());
        return "add measures";
      }
      case 14: {
        const NoteIndexes selection = e_.Selection();
        std::vector<int> measures = RandomMeasureRun(2);
        // Copied anew for each paste, with one flag per staff of the present score, because other
        // edits change the number of staves.
        ClipboardManager::Copy(score, measures, std::vector<bool>(score.AllStaves.size(), true), selection);
        if (!ClipboardManager::HasContents()) return "paste (empty)";
        score.ClearChanges();
        score.BlockMeasureChangesThatAlreadyHadChangeType(MeasureChangeType::Add);
        const std::vector<bool> flags(score.AllStaves.size(), true);
        if (Chance(50)) {
          const std::vector<int> target = RandomMeasureRun(1);
          score.PasteMeasuresAfter(target, flags, ClipboardManager::AcquireStavesMeasures());
          const SheetStaticMethods::MeasureIndexesPerStaff pasted = score.CalculateLegacyChangedMeasureIndexes();
          SheetStaticMethods::Cleanup(sheet, selections, k21, nullptr, std::nullopt, &pasted);
          CursorToMeasure(pasted.at(0).empty() ? 0 : pasted[0].front());
          return "paste measures after";
        }
        try {
          score.PasteNotes(Int(0, MeasureCount() - 1), 0.0f, flags, ClipboardManager::AcquireStavesNotes(),
                           ClipboardManager::CalculateNoteTimes());
        } catch (const NoteTooShortException& exception) {
          SheetStaticMethods::RevertAfterNoteTooShort(sheet, exception);
          return "paste notes (too short)";
        }
        const NoteIndexes pasted = score.CalculateLegacyChangedNoteIndexes();
        SheetStaticMethods::Cleanup(sheet, selections, k21, &pasted, std::nullopt);
        CursorToFirst(pasted);
        return "paste notes";
      }
      case 15: {
        const int s = Int(0, StaffCount() - 1);
        if (!score.IsStaffVisible(s)) return "delete note (hidden)";
        SheetStaticMethods::DeleteSingleNote(sheet.GetNote(s, RandomNoteOrMember(s)), sheet, selections);
        return "delete a note";
      }
      case 16: {
        std::vector<PartOrStaffChange> changes;
        const int part = Int(0, static_cast<int>(score.Parts.size()) - 1);
        // Staves are added only below four, and deleted only from a part that has more than one,
        // so no part is emptied. Renaming is what remains when neither applies.
        if (StaffCount() < 4 && Chance(60)) {
          changes.push_back(score.AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, part, -1));
        } else if (score.Parts[static_cast<size_t>(part)]->Staves.size() > 1) {
          changes.push_back(score.DeleteStaff(part, 0));
        } else {
          changes.push_back(score.RenamePart(part, "Part " + std::to_string(Int(1, 99)), std::nullopt));
        }
        if (score.Parts.size() > 1 && Chance(50)) changes.push_back(score.ReorderPart(0, 1));
        // The optional reordering is committed together with the first change, since the test
        // accepts exactly one new step per edit.
        e_.CommitPartOrStaffChanges(changes);
        return "parts and staves";
      }
      default: {
        const NoteIndexes selection = e_.Selection();
        score.ClearChanges();
        score.Transpose(SelectedPitchedNotes(), Int(1, 2), false);
        // Only whole pitched notes were transposed, but the complete selection, chord members
        // included, goes through the fix-up and is then passed on for the final cleanup.
        NoteIndexes notes = selection;
        SheetStaticMethods::FixNotesInChordsAfterTranspose(notes, sheet, selections);
        SheetStaticMethods::ActOnTransposeResult(notes, sheet, selections);
        return "transpose chords";
      }
    }
  }

 private:
  EditorFixture& e_;
  std::mt19937 random_;
};

// A score with chords, a second part of two staves, and room to grow.
ScorePtr RandomStartScore() {
  auto score = editing_test::QuarterScore(6, 2);
  // Chords planted at the start let the edits that address single chord members find some early in
  // the walk.
  score->AllStaves[0]->Measures[1]->Notes[0] = score_test::MakeChord(1.0f, {score_test::G4, score_test::E4, score_test::C4});
  score->AllStaves[1]->Measures[2]->Notes[2] = score_test::MakeChord(1.0f, {score_test::F4, score_test::D4});
  (void)score->AddStaff(StaffInfo{Clef(ClefType::Bass, 0), KeySignature()}, 1, -1);
  return score;
}

}  // namespace

// After every edit there is one more step, or none and the score as it was; after every undo
// the score, selection and cursor of before that step; after every redo the score after it.
TEST(RandomEdits, ThousandsOfEditsWithRandomUndoAndRedoKeepEveryState) {
  EditorFixture editor(RandomStartScore());
  RandomEditor random(editor, 20261227u);
  struct Step {
    EditorFixture::State before;
    // A copy of its own, because the editor's score goes on changing after the step is stored.
    std::shared_ptr<Score> after;
    // Undoing a part or staff step starts the selection afresh with the cursor at the start.
    bool isStructural = false;
  };
  // The entry at a position describes the history step with the same index; the lookups after undo
  // and redo depend on this.
  std::vector<Step> steps;
  int edits = 0, committed = 0, undos = 0, redos = 0;
  // Only edits count towards the limit, while i numbers every action, undos and redos included.
  for (int i = 0; edits < 2500; ++i) {
    const int roll = random.Int(1, 100);
    if (roll <= 18 && UndoSystem::CanUndo()) {
      ASSERT_TRUE(editor.Undo());
      ++undos;
      // Undo has already moved the index back: from 4 it is now 3, so the step just undone is
      // entry 4. After a redo the index points at the redone step itself.
      const Step& undone = steps.at(static_cast<size_t>(UndoSystem::History().CurrentIndex() + 1));
      ASSERT_TRUE(editor.Matches(undone.before, !undone.isStructural)) << "undo at action " << i;
      if (undone.isStructural) {
        ASSERT_EQ(editor.Selection(), NoteIndexes(editor.score->AllStaves.size()));
        ASSERT_EQ(editor.selections->GetCursorNoteIndex(),
                  GlobalNoteIndex(editor.score->GetFirstVisibleStaffIndex(), 0, 0, -1));
      }
      ASSERT_TRUE(editor.SheetMatchesScore()) << "undo at action " << i;
      continue;
    }
    // A roll of 18 or less also gets here when there is nothing to undo, so it can still become a
    // redo, and failing that an edit.
    if (roll <= 30 && UndoSystem::CanRedo()) {
      ASSERT_TRUE(editor.Redo());
      ++redos;
      const Step& redone = steps.at(static_cast<size_t>(UndoSystem::History().CurrentIndex()));
      ASSERT_TRUE(EditorFixture::SameScore(*editor.score, *redone.after)) << "redo at action " << i;
      // The undo system holds a score of its own, which has to keep in step with the editor's.
      ASSERT_TRUE(EditorFixture::SameScore(UndoSystem::Score(), *redone.after)) << "redo at action " << i;
      ASSERT_TRUE(editor.SheetMatchesScore()) << "redo at action " << i;
      continue;
    }
    if (random.Chance(60)) random.ChangeSelection();
    // Captured after the selection change, because undo must bring back the selection and cursor
    // as they were right before the edit.
    const EditorFixture::State before = editor.Capture();
    const int count = UndoSystem::History().Count();
    const int index = UndoSystem::History().CurrentIndex();
    const std::string name = random.Edit();
    editor.scene.fixture.Step();
    ++edits;
    SCOPED_TRACE("action " + std::to_string(i) + ": " + name);
    ASSERT_TRUE(editor.SheetMatchesScore());
    if (UndoSystem::History().CurrentIndex() == index) {

      // Refused or without effect: no step and nothing changed.
      ASSERT_EQ(UndoSystem::History().Count(), count);
      ASSERT_TRUE(editor.Matches(before, false));
      continue;
    }
    ASSERT_EQ(UndoSystem::History().CurrentIndex(), index + 1);
    // A new step discards those that could be redone. With ten steps and the index at 6, the index
    // becomes 7 and the count 8.
    ASSERT_EQ(UndoSystem::History().Count(), index + 2);
    ++committed;

    // Drops the same discarded steps here, so that the new entry lands at the new history index.
    steps.resize(static_cast<size_t>(index + 1));
    const bool isStructural = std::dynamic_pointer_cast<PartOrStaffChangesHistoryNode>(UndoSystem::GetUndoNode()) != nullptr;
    steps.push_back({before, std::make_shared<Score>(*editor.score), isStructural});
    ASSERT_TRUE(EditorFixture::SameScore(UndoSystem::Score(), *editor.score));
  }
  // The walk has to exercise the history.
  EXPECT_GT(committed, 1000) << committed;
  EXPECT_GT(undos, 250) << undos;
  EXPECT_GT(redos, 50) << redos;
}
