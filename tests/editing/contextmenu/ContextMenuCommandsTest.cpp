/*
 * Runs the context menu's commands against small scores and compares the complete outcome with
 * expected text. Each table row pairs a command with a score factory and a setup step; the loop
 * builds a new editor for the row, runs the setup, then the command, and checks score, selection,
 * cursor, messages and undo steps. Expected texts use the notation of the Written overloads in the
 * shared fixtures, so a change there alters the expectations here. A second test covers the
 * helpers that turn per-staff result lists into one cursor position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/ClipboardManager.h"
#include "editing/UndoSystem.h"
#include "editing/contextmenu/ContextMenuFixtures.h"

using namespace melodeck;
using namespace contextmenu_test;
using editing_test::EditorFixture;
using A = ContextMenuActions;

namespace {

using Setup = std::function<void(EditorFixture&, A&)>;

// The selections of the table.
void nothing(EditorFixture&, A&) {}
// The outer list has one entry per staff, here two quarters of the upper staff's measure 0 and
// none of the lower staff. Each NoteIndex gives measure, entry and chord member, and member -1
// stands for the entry as a whole.
void notes(EditorFixture& e, A&) { e.selections->SelectNotes({{NoteIndex(0, 1, -1), NoteIndex(0, 2, -1)}, {}}, true); }
// GlobalNoteIndex puts the staff in front: staff 0, measure 1, entry 0, which in Duo is the
// half-note chord [G4 E4 C4].
void chord(EditorFixture& e, A&) { e.selections->SelectNote(GlobalNoteIndex(0, 1, 0, -1), true); }
void rest(EditorFixture& e, A&) { e.selections->SelectNote(GlobalNoteIndex(0, 1, 2, -1), true); }
void measures(EditorFixture& e, A&) { e.selections->SelectMeasures({{1, 2}, {}}); }
void staves(EditorFixture& e, A&) { e.selections->SelectMeasures({{1, 2}, {1, 2}}); }
// The list is captured by value, because the returned function runs in the loop, long after the
// argument has gone.
Setup Measures(std::vector<std::vector<int>> perStaff) {
  return [perStaff](EditorFixture& e, A&) { e.selections->SelectMeasures(perStaff); };
}
// With a member of 0 or more only that chord note is selected: {0, 1, 0, 1} in Duo picks E4 out of
// [G4 E4 C4], and deleting it leaves [G4 C4].
Setup Note(GlobalNoteIndex index) {
  return [index](EditorFixture& e, A&) { e.selections->SelectNote(index, true); };
}
// Measure 0 of both staves on the clipboard, then nothing selected.
void CopyFirstColumn(EditorFixture& e, A& actions) {
  // Copy works on the selection, so this has to come first; clearing it afterwards leaves the
  // copied C4 D4 E4 F4 of both staves on the clipboard while the next setup chooses where to
  // paste.
  e.selections->SelectMeasures({{0}, {0}});
  actions.Copy();
  e.selections->ClearSelections();
}
// Order matters for pasting: the target must be selected second, since CopyFirstColumn ends by
// clearing the selection.
Setup Then(Setup first, Setup second) {
  return [first, second](EditorFixture& e, A& a) {
    first(e, a);
    second(e, a);
  };
}

struct CommandCase {
  const char* name;
  // A factory rather than a finished score, because commands change the score in place and every
  // row needs its own.
  std::function<ScorePtr()> score;
  void (A::*command)();
  Setup setup;
  const char* written;
  // Expected selection after the command, which often differs from the one set up: cutting the
  // chord's measure leaves it empty, while a paste selects what it pasted.
  const char* selection;
  // After measures are removed the cursor goes to the first removed index, or to the last
  // remaining measure if that index is gone: cutting measure 1 gives (1,0), cutting measure 3 of
  // four gives (2,0).
  const char* cursor;
  // Some commands do part of the work and report the rest. With sections at measure 1 and at 4 to
  // 5, adding sections for the separate measures 1, 3 and 5 places only the one at 3, and the
  // message counts the 2 left out.
  std::vector<std::string> messages;
  // Zero covers refused commands as well as those with nothing to change, such as cutting a lone
  // rest; a command that writes to both staves still counts as one step.
  int steps;
};

// Each command on a small score, pinned: the resulting score, selection with chord members,
// cursor, toasts and undo steps; a command's one step undoes back to the score it found.
TEST(ContextMenuCommands, EachCommandOnSelectionsOfNotesChordsRestsMeasuresAndStaves) {
  // PasteNotes/notes traced: the clipboard holds four quarters per staff and the target is entry 1
  // of measure 0, so C4 D4 E4 fill that measure and F4 crosses into measure 1. There it takes the
  // first quarter of the half-note chord, whose remaining quarter becomes a rest, giving F4q rq
  // D4q rq. The paste reaches the lower staff too, although only upper notes were selected.
  const std::vector<CommandCase> cases = {
      {"Copy/staves", [] { return Duo(); }, &A::Copy, staves,
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,0) 0:(1,1) 0:(1,2) 0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3) 1:(1,0) 1:(1,1) 1:(1,2) 1:(1,3) 1:(2,0) 1:(2,1) 1:(2,2) 1:(2,3)", "0:(0,0)", {}, 0},
      {"PasteNotes/notes", [] { return Duo(); }, &A::PasteNotes, Then(CopyFirstColumn, notes),
       "C4q C4q D4q E4q | F4q rq D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q C4q D4q E4q | F4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(0,1) 0:(0,2) 0:(0,3) 0:(1,0) 1:(0,1) 1:(0,2) 1:(0,3) 1:(1,0)", "0:(0,1)", {}, 1},
      {"PasteNotes/rest", [] { return Duo(); }, &A::PasteNotes, Then(CopyFirstColumn, rest),
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q C4q | D4q E4q F4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q C4q | D4q E4q F4q A4q | F4q G4q A4q B4q",
       "0:(1,2) 0:(2,0) 0:(2,1) 0:(2,2) 1:(1,3) 1:(2,0) 1:(2,1) 1:(2,2)", "0:(1,2)", {}, 1},
      {"PasteNotes/empty clipboard", [] { return Duo(); }, &A::PasteNotes, notes,
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(0,1) 0:(0,2)", "0:(0,0)", {"There is nothing to paste. Copy or cut something first."}, 0},
      {"PasteMeasures/chord", [] { return Duo(); }, &A::PasteMeasures, Then(CopyFirstColumn, chord),
       "C4q D4q E4q F4q | C4q D4q E4q F4q | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | C4q D4q E4q F4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,0) 0:(1,1) 0:(1,2) 0:(1,3) 1:(1,0) 1:(1,1) 1:(1,2) 1:(1,3)", "0:(1,0)", {}, 1},
      {"PasteMeasuresAfter/measures", [] { return Duo(); }, &A::PasteMeasuresAfter, Then(CopyFirstColumn, measures),
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | C4q D4q E4q F4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | C4q D4q E4q F4q | F4q G4q A4q B4q",
       "0:(3,0) 0:(3,1) 0:(3,2) 0:(3,3) 1:(3,0) 1:(3,1) 1:(3,2) 1:(3,3)", "0:(3,0)", {}, 1},
      {"CutNotes/notes", [] { return Duo(); }, &A::CutNotes, notes,
       "C4q rq rq F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(0,1) 0:(0,2)", "0:(0,1)", {}, 1},
      {"CutNotes/rest", [] { return Duo(); }, &A::CutNotes, rest,
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,2)", "0:(1,2)", {}, 0},
      {"CutMeasures/chord", [] { return Duo(); }, &A::CutMeasures, chord,
       "C4q D4q E4q F4q | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "", "0:(1,0)", {}, 1},
      {"CutMeasures/last", [] { return Duo(); }, &A::CutMeasures, Measures({{3}, {3}}),
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q",
       "", "0:(2,0)", {}, 1},
      {"DeleteNotes/chord", [] { return Duo(); }, &A::DeleteNotes, chord,
       "C4q D4q E4q F4q | rh D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,0)", "0:(1,0)", {}, 1},
      {"DeleteNotes/chord member", [] { return Duo(); }, &A::DeleteNotes, Note({0, 1, 0, 1}),
       "C4q D4q E4q F4q | [G4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,0)", "0:(1,0)", {}, 1},
      {"DeleteNotes/rest", [] { return Duo(); }, &A::DeleteNotes, rest,
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(1,2)", "0:(0,0)", {}, 0},
      {"DeleteNotes/staves", [] { return Duo(); }, &A::DeleteNotes, staves,
       "C4q D4q E4q F4q | rw | rw | F4q G4q A4q B4q\nC4q D4q E4q F4q | rw | rw | F4q G4q A4q B4q",
       "0:(1,0) 0:(2,0) 1:(1,0) 1:(2,0)", "0:(1,0)", {}, 1},
      {"DeleteMeasures/staves", [] { return Duo(); }, &A::DeleteMeasures, staves,
       "C4q D4q E4q F4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | F4q G4q A4q B4q",
       "", "0:(1,0)", {}, 1},
      {"DeleteMeasures/all", [] { return Duo(); }, &A::DeleteMeasures, Measures({{}, {0, 1, 2, 3}}),
       "rw\nrw",
       "", "1:(0,0)", {}, 1},
      {"DeleteMeasures/lower staff", [] { return Duo(); }, &A::DeleteMeasures, Measures({{}, {2}}),
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | F4q G4q A4q B4q",
       "", "1:(2,0)", {}, 1},
      {"SelectAllNotes/empty", [] { return Duo(); }, &A::SelectAllNotes, nothing,
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(0,0) 0:(0,1) 0:(0,2) 0:(0,3) 0:(1,0) 0:(1,1) 0:(1,2) 0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3) 0:(3,0) 0:(3,1) 0:(3,2) 0:(3,3) 1:(0,0) 1:(0,1) 1:(0,2) 1:(0,3) 1:(1,0) 1:(1,1) 1:(1,2) 1:(1,3) 1:(2,0) 1:(2,1) 1:(2,2) 1:(2,3) 1:(3,0) 1:(3,1) 1:(3,2) 1:(3,3)", "0:(0,0)", {}, 0},
      {"AddRepeatSection/measures", [] { return Duo(); }, &A::AddRepeatSection, measures,
       "C4q D4q E4q F4q | |: [G4 E4 C4]h D4q rq | E4q F4q G4q A4q :| | F4q G4q A4q B4q\nC4q D4q E4q F4q | |: D4q E4q F4q G4q | E4q F4q G4q A4q :| | F4q G4q A4q B4q",
       "0:(1,0) 0:(1,1) 0:(1,2) 0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3)", "0:(1,0)", {}, 1},
      {"AddRepeatSection/three runs two overlap", [] { return WithSection(WithSection(editing_test::QuarterScore(8, 2), 1, 1), 4, 5); }, &A::AddRepeatSection, Measures({{1, 3, 5}, {}}),
       "C4q D4q E4q F4q | |: D4q E4q F4q G4q :| | E4q F4q G4q A4q | |: F4q G4q A4q B4q :| | |: G4q A4q B4q C5q | A4q B4q C5q D5q :| | B4q C5q D5q E5q | C5q D5q E5q F5q\nC4q D4q E4q F4q | |: D4q E4q F4q G4q :| | E4q F4q G4q A4q | |: F4q G4q A4q B4q :| | |: G4q A4q B4q C5q | A4q B4q C5q D5q :| | B4q C5q D5q E5q | C5q D5q E5q F5q",
       "0:(1,0) 0:(1,1) 0:(1,2) 0:(1,3) 0:(3,0) 0:(3,1) 0:(3,2) 0:(3,3) 0:(5,0) 0:(5,1) 0:(5,2) 0:(5,3)", "0:(1,0)", {"Repeat sections not placed because they would overlap others: 2."}, 1},
      {"DeleteRepeatSection/measures", [] { return WithSection(Duo(), 1, 2); }, &A::DeleteRepeatSection, Measures({{2}, {}}),
       "C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q | F4q G4q A4q B4q\nC4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q | F4q G4q A4q B4q",
       "0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3)", "0:(2,0)", {}, 1},
      {"AddRepeatSectionEnding/last measure", [] { return WithSection(Duo(), 1, 2); }, &A::AddRepeatSectionEnding, Measures({{2}, {}}),
       "C4q D4q E4q F4q | |: [G4 E4 C4]h D4q rq | [1] E4q F4q G4q A4q :| | [2] F4q G4q A4q B4q\nC4q D4q E4q F4q | |: D4q E4q F4q G4q | [1] E4q F4q G4q A4q :| | [2] F4q G4q A4q B4q",
       "0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3)", "0:(2,0)", {}, 1},
      {"AddRepeatSectionEnding/second outside", [] { return WithSection(editing_test::QuarterScore(6, 2), 0, 2); }, &A::AddRepeatSectionEnding, Measures({{2, 4}, {}}),
       "|: C4q D4q E4q F4q | D4q E4q F4q G4q | [1] E4q F4q G4q A4q :| | [2] F4q G4q A4q B4q | G4q A4q B4q C5q | A4q B4q C5q D5q\n|: C4q D4q E4q F4q | D4q E4q F4q G4q | [1] E4q F4q G4q A4q :| | [2] F4q G4q A4q B4q | G4q A4q B4q C5q | A4q B4q C5q D5q",
       "0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3) 0:(4,0) 0:(4,1) 0:(4,2) 0:(4,3)", "0:(2,0)", {"Repeat ending 2 could not be placed: it is not inside a repeat section."}, 1},
      {"AddRepeatSectionEnding/first measure", [] { return WithSection(Duo(), 1, 2); }, &A::AddRepeatSectionEnding, Measures({{1, 2}, {}}),
       "C4q D4q E4q F4q | |: [G4 E4 C4]h D4q rq | E4q F4q G4q A4q :| | F4q G4q A4q B4q\nC4q D4q E4q F4q | |: D4q E4q F4q G4q | E4q F4q G4q A4q :| | F4q G4q A4q B4q",
       "0:(1,0) 0:(1,1) 0:(1,2) 0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3)", "0:(0,0)", {"Repeat ending 1 could not be placed: it cannot start on the first measure of the repeat section."}, 0},
      {"DeleteRepeatSectionEnding/ending", [] { return WithEnding(WithSection(Duo(), 0, 2), 2); }, &A::DeleteRepeatSectionEnding, Measures({{2}, {}}),
       "|: C4q D4q E4q F4q | [G4 E4 C4]h D4q rq | E4q F4q G4q A4q :| | F4q G4q A4q B4q\n|: C4q D4q E4q F4q | D4q E4q F4q G4q | E4q F4q G4q A4q :| | F4q G4q A4q B4q",
       "0:(2,0) 0:(2,1) 0:(2,2) 0:(2,3)", "0:(2,0)", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty clipboard row comes after rows that copied and still expects nothing to paste, so
    // the rows rely on a new fixture starting with an empty clipboard.
    EditorFixture editor(c.score());
    A actions(*editor.selections, editor.Sheet());
    c.setup(editor, actions);
    // Must come after the setup and before the command; it holds only the written score, so the
    // undo check below says nothing about selection or cursor.
    const std::string before = Written(*editor.score);
    (actions.*c.command)();
    EXPECT_EQ(Written(*editor.score), c.written);
    EXPECT_EQ(Written(editor.Selection()), c.selection);
    EXPECT_EQ(Written(editor.selections->GetCursorNoteIndex()), c.cursor);
    EXPECT_EQ(editor.Messages(), c.messages);
    // Fatal, unlike the checks above, because the undo below depends on the count; a mismatch ends
    // the test and later rows do not run.
    ASSERT_EQ(editor.Steps(), c.steps);
    if (c.steps == 1) {
      ASSERT_TRUE(editor.Undo());
      EXPECT_EQ(Written(*editor.score), before);
    }
  }
}

TEST(ContextMenuCommands, ResultListsWithoutEntriesGiveNoCursor) {
  EXPECT_EQ(A::FirstNoteOf({{}, {}}), std::nullopt);
  EXPECT_EQ(A::FirstNoteOf({}), std::nullopt);
  // The first staff with an entry wins, and within it the first listed entry rather than the
  // earliest in the score: staff 1 gives measure 2, note 1, member 0, although measure 0 follows
  // in the list.
  EXPECT_EQ(A::FirstNoteOf({{}, {NoteIndex(2, 1, 0), NoteIndex(0, 0, -1)}}), GlobalNoteIndex(1, 2, 1, 0));
  EXPECT_EQ(A::FirstMeasureOf({{}, {}, {}}), std::nullopt);
  // Measures follow the same rule: 5 is taken, not the smaller 2, and the result points at entry 0
  // with member -1.
  EXPECT_EQ(A::FirstMeasureOf({{}, {}, {5, 2}}), GlobalNoteIndex(2, 5, 0, -1));
}

}  // namespace
