/*
 * Checks dragging the start of a first repeat ending, and deleting one, from pointer frames to
 * committed score. A drag runs as OnStartDrag, which works out the allowed measures, OnDrag once
 * per frame, which only draws previews, and OnEndDrag, which commits one undo step or nothing. The
 * drag state lives in static members of RepeatEndingActions, so it outlasts a test and has to be
 * set afresh by the next start. Results are read as short strings, one for the score's ending
 * numbers and one for the brackets drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/RepeatEndingActions.h"
#include "editing/contextmenu/ContextMenuFixtures.h"
#include "engine/text/TextRenderer.h"
#include "sheet/BracketObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/RepeatEndingObject.h"
#include "sheet/ScoreConsts.h"

using namespace melodeck;
using namespace contextmenu_test;
using editing_test::EditorFixture;
using R = RepeatEndingActions;

namespace {

// Seven measures on two staves, a section from measure 1 to 4 with a first ending over 3 and 4
// and the second on 5.
ScorePtr WithEndings() {
  auto score = WithSection(editing_test::QuarterScore(7, 2), 1, 4);
  (void)score->AddRepeatEnding({3, 4});
  // Drops the changes recorded while building, so that a later edit is not mixed up with the
  // setup.
  score->ClearChanges();
  return score;
}

// The ending number of each measure of staff 0, "-" for none.
std::string Endings(const Score& score) {
  std::string text;
  for (const auto& m : score.AllStaves[0]->Measures) text += m->RepeatEndingNumber > 0 ? std::to_string(m->RepeatEndingNumber) : "-";
  return text;
}

// The bracket of each staff at a measure: "h" a highlighted preview, "k" one in the black that
// previews of the old place and brackets given back take, with its number (if any) in text black,
// "n" one in the colour the sheet draws brackets in (that of the second ending, which no drag
// touches), "_" none; "[" and "]" for its hooks.
std::string Drawn(EditorFixture& editor, int measure) {
  // Needs a bracket at measure 5 of staff 0, so this helper works only on sheets shaped like those
  // of WithEndings; a shorter score has nothing to read the usual colour from.
  const engine::Color normal = editor.Sheet().GetMeasure(0, 5).RepeatEndingBracket->Bracket->mainLine->color();
  std::string text;
  for (int s = 0; s < 2; ++s) {
    if (s > 0) text += " ";
    const RepeatEndingObject* ending = editor.Sheet().GetMeasure(s, measure).RepeatEndingBracket;
    if (ending == nullptr) {
      text += "_";
      continue;
    }
    const BracketObject& bracket = *ending->Bracket;
    const engine::Color color = bracket.mainLine->color();
    text += bracket.HasLeft() ? "[" : "";
    const bool black = color == ScoreConsts::BLACK_COLOR &&
                       (ending->Text == nullptr || ending->Text->GetComponent<engine::TextRenderer>() == nullptr ||
                        ending->Text->GetComponent<engine::TextRenderer>()->color() == ScoreConsts::TEXT_BLACK_COLOR);
    // The order decides ties: highlight wins over black, and black over the sheet's usual colour.
    // A black line whose number is not in text black falls through to "n" or "?".
    text += color == ScoreConsts::HIGHLIGHT_COLOR ? "h" : black ? "k" : color == normal ? "n" : "?";
    text += bracket.HasRight() ? "]" : "";
  }
  return text;
}

struct BoundsCase {
  const char* name;
  // A factory, not a score, so that the score is built only when its case runs.
  std::function<ScorePtr()> score;
  int index;
  bool valid;
  int min;
  int max;
};

TEST(RepeatEndingActionsTest, TheBoundsAreThoseOfTheSectionComputedAfreshOnEveryDrag) {
  // The lower bound is the measure after the repeat start and the upper one the repeat end: a
  // section from 1 to 4 gives 2 to 4. In the third case the repeat start at 3 lies behind measure
  // 1, so the lower bound falls back to 0.
  const std::vector<BoundsCase> cases = {
      {"inside a section", WithEndings, 3, true, 2, 4},
      {"from the repeat end itself", WithEndings, 4, true, 2, 4},
      {"no repeat start before: from the first measure", [] { return WithSection(editing_test::QuarterScore(5, 2), 3, 2); }, 1,
       true, 0, 2},
      {"no repeat end at or after", WithEndings, 5, false, 0, 0},
      {"past the last measure", WithEndings, 9, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A drag before leaves bounds that must not carry over.
    R::repeatEndingMin = 5;
    R::repeatEndingMax = 6;
    EditorFixture editor(c.score());
    R::OnStartDrag(c.index, editor.Sheet());
    EXPECT_EQ(R::isDragValid, c.valid);
    EXPECT_EQ(R::originalIndex, c.index);
    // -1 matches no measure, so the first frame of a drag cannot pass for a repeated one.
    EXPECT_EQ(R::previousFrameIndex, -1);
    if (c.valid) {
      // The 5 and 6 set above equal none of the expected bounds, so a leftover would fail here.
      EXPECT_EQ(R::repeatEndingMin, c.min);
      EXPECT_EQ(R::repeatEndingMax, c.max);
    }
  }
}

TEST(RepeatEndingActionsTest, PreviewsFollowThePointerOncePerMeasureAndTheDropCommitsTheNewStart) {
  EditorFixture editor(WithEndings());
  R::OnStartDrag(3, editor.Sheet());
  R::OnDrag(2, editor.Sheet());
  EXPECT_EQ(Drawn(editor, 2), "[h [h");
  EXPECT_EQ(Drawn(editor, 3), "h h");
  EXPECT_EQ(Drawn(editor, 4), "h] h]");
  // Resting on the measure draws nothing anew.
  const BracketObject* drawn = editor.Sheet().GetMeasure(0, 2).RepeatEndingBracket->Bracket;
  for (int frame = 0; frame < 5; ++frame) R::OnDrag(2, editor.Sheet());
  // Compares the object itself, since a bracket rebuilt in the same place would look identical.
  EXPECT_EQ(editor.Sheet().GetMeasure(0, 2).RepeatEndingBracket->Bracket, drawn);
  EXPECT_EQ(editor.Steps(), 0);

  const EditorFixture::State before = editor.Capture();
  R::OnEndDrag(2, editor.Sheet(), *editor.selections);
  EXPECT_EQ(Endings(*editor.score), "--1112-");
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_EQ(Drawn(editor, 2), "[n [n") << "drawn anew by the commit";
  // Measure 4 has ending 1 before and after the drop, so its preview bracket stays and is only
  // recoloured, while measure 2 goes from none to 1.
  EXPECT_EQ(Drawn(editor, 4), "k] k]") << "given back its normal colours";
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), before.cursor);
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(Endings(*editor.score), "---112-");
}

TEST(RepeatEndingActionsTest, OutsideTheSectionTheOldPlaceShowsInBlackAndTheDropChangesNothing) {
  EditorFixture editor(WithEndings());
  R::OnStartDrag(3, editor.Sheet());
  // Measure 1 holds the repeat start, one below the lower bound of 2.
  R::OnDrag(1, editor.Sheet());
  EXPECT_EQ(Drawn(editor, 2), "_ _");
  EXPECT_EQ(Drawn(editor, 3), "[k [k");
  EXPECT_EQ(Drawn(editor, 4), "k] k]");
  R::OnEndDrag(1, editor.Sheet(), *editor.selections);
  EXPECT_EQ(Endings(*editor.score), "---112-");
  EXPECT_EQ(editor.Steps(), 0);
}

TEST(RepeatEndingActionsTest, StartingAtTheRepeatEndMakesAOneMeasureEnding) {
  EditorFixture editor(WithEndings());
  editor.selections->SelectMeasures({{0}, {0}});
  const auto selection = editor.Selection();
  R::OnStartDrag(3, editor.Sheet());
  R::OnDrag(4, editor.Sheet());
  EXPECT_EQ(Drawn(editor, 3), "_ _");
  // One measure is both the first and the last of the ending, so its bracket has both hooks.
  EXPECT_EQ(Drawn(editor, 4), "[h] [h]");
  R::OnEndDrag(4, editor.Sheet(), *editor.selections);
  EXPECT_EQ(Endings(*editor.score), "----12-");
  EXPECT_EQ(editor.Steps(), 1);
  // With measures selected the commit selects them again.
  EXPECT_EQ(editor.Selection(), selection);
}

TEST(RepeatEndingActionsTest, AnEndingWithoutARepeatEndAfterItCannotBeDragged) {
  auto score = editing_test::QuarterScore(4, 2);
  for (auto& staff : score->AllStaves) staff->Measures[2]->RepeatEndingNumber = 1;
  EditorFixture editor(score);
  R::OnStartDrag(2, editor.Sheet());
  R::OnDrag(1, editor.Sheet());
  R::OnDrag(3, editor.Sheet());
  // Looked up directly because Drawn needs a measure 5 and this score ends at 3.
  EXPECT_NE(editor.Sheet().GetMeasure(0, 2).RepeatEndingBracket, nullptr);
  EXPECT_EQ(editor.Sheet().GetMeasure(0, 3).RepeatEndingBracket, nullptr);
  R::OnEndDrag(3, editor.Sheet(), *editor.selections);
  EXPECT_EQ(Endings(*editor.score), "--1-");
  EXPECT_EQ(editor.Steps(), 0);
}

TEST(RepeatEndingActionsTest, DeletingWithNothingSelectedCommitsAndLeavesTheCursor) {
  EditorFixture editor(WithEndings());
  // The cursor starts away from the deleted ending, on the other staff, so any move towards it
  // would show.
  editor.selections->ChangeCursorNoteIndex(GlobalNoteIndex(1, 5, 2, -1), std::nullopt, std::nullopt);
  R::Delete(3, editor.Sheet(), *editor.selections);
  // Deleting from measure 3 also takes the second ending on 5.
  EXPECT_EQ(Endings(*editor.score), "-------");
  EXPECT_EQ(editor.Steps(), 1);
  EXPECT_TRUE(editor.Selection()[0].empty());
  EXPECT_EQ(editor.selections->GetCursorNoteIndex(), GlobalNoteIndex(1, 5, 2, -1));
  EXPECT_EQ(editor.Sheet().GetMeasure(1, 3).RepeatEndingBracket, nullptr);
}

}  // namespace
