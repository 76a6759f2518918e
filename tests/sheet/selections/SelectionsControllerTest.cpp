/*
 * Drives the selections controller over a drawn sheet and checks what a user would see: bars along
 * notes, lit measures, chord member highlights, the cursor, reported rectangles and flashing
 * insertions. Each test opens a score in a scene, calls the controller, then reads the drawn
 * objects, the selection model or the events gathered by the scene. Selection, cursor and events
 * carry over between calls, so the steps of a test depend on their order. Expected bar positions
 * are worked out from the drawn notes and therefore follow the layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <exception>

#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "sheet/DecoratorObject.h"
#include "sheet/DraggableMenuFigure.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/ControllerScene.h"
#include "sheet/selections/SelectionFixtures.h"
#include "sheet/selections/SelectionsException.h"

using namespace melodeck;
using selection_test::ControllerScene;
using selection_test::QuarterStaff;
using selection_test::ScoreOf;

namespace {

float WorldX(const engine::Component& c) { return c.transform().position().x; }

// The bar the single-staff placement gives from the first to the last note of a run.
struct ExpectedBar {
  // In the sheet's unscaled units, to compare with the sprite's size, while worldX is a world
  // position.
  float width;
  float worldX;
};

// Works on staff 0 and expects both notes on the same line, since the width is simply the distance
// between two x positions. At scale 0.5, a world distance of 100 gives a width of 200.
ExpectedBar BarFromTo(const ControllerScene& c, int m1, int n1, int m2, int n2) {
  const float s = c.scene.sheet->transform().localScale().x;
  const MeasureObject& last = c.Measure(0, m2);
  // A bar ends where the next note begins. After the last note of a measure there is none, so the
  // right edge is taken as the measure's centre plus half its highlight, scaled to world units.
  const float right = n2 + 1 < static_cast<int>(last.NoteObjects.size())
                          ? WorldX(c.Note(0, m2, n2 + 1))
                          : WorldX(last) + s * last.Highlight->size().x * 0.5f;
  const float left = WorldX(c.Note(0, m1, n1));
  const float q = c.Note(0, m1, n1).transform().localScale().x;
  // The centre is the middle of the run, moved left by q + 6. That shift is in sheet units and so
  // needs the factor s, just as the width needs the division by it.
  return {(right - left) / s, left + (right - left) * 0.5f - s * (q + 6)};
}

void ExpectBar(const engine::Ref<engine::SpriteRenderer>& bar, const ExpectedBar& expected, const MeasureObject& parent) {
  // Leaves only this helper when the bar is missing; the calling test goes on with its next check.
  ASSERT_TRUE(bar);
  // A bar hangs on the measure of its first note, even when its run goes on into later measures.
  EXPECT_EQ(bar->transform().parent(), &parent.transform());
  EXPECT_NEAR(bar->size().x, expected.width, 1e-3);
  EXPECT_NEAR(bar->transform().position().x, expected.worldX, 1e-3);
  EXPECT_TRUE(bar->gameObject().activeInHierarchy());
}

}  // namespace

TEST(SelectionsControllerTest, OnOneStaffABarRunsAlongTheSelectedNotesOfEachLine) {
  ControllerScene c(ScoreOf({QuarterStaff(6)}));
  // The drawn score at half size, so that its scale takes part.
  c.scene.sheet->transform().set_localScale({0.5f, 0.5f, 1});
  // The line break case counts on measure 4 being the first of its line.
  ASSERT_EQ(c.Measure(0, 4).IndexInMeasureLine, 0);
  struct Case {
    const char* name;
    GlobalNoteIndex from, to;
    // Each entry is measure and note of the start, then of the end: {3, 2, 3, 3} means notes 2 to
    // 3 of measure 3.
    std::vector<std::array<int, 4>> bars;  // first and last note of each bar
  };
  const Case cases[] = {
      {"notes 1 to 2: up to the next note", {0, 2, 1, -1}, {0, 2, 2, -1}, {{2, 1, 2, 2}}},
      {"notes 1 to 3: up to the measure's right edge", {0, 2, 1, -1}, {0, 2, 3, -1}, {{2, 1, 2, 3}}},
      {"over a line break: a bar per line", {0, 3, 2, -1}, {0, 4, 1, -1}, {{3, 2, 3, 3}, {4, 0, 4, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Passing true drops the selection of the case before, so the bars counted below belong to
    // this case alone.
    c.controller->SelectRange(k.from, k.to, true);
    const auto& bars = c.controller->NoteHighlights();
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(bars.size(), k.bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      const auto& b = k.bars[i];
      ExpectBar(bars[i], BarFromTo(c, b[0], b[1], b[2], b[3]), c.Measure(0, b[0]));
      EXPECT_TRUE(c.HighlightOn(0, b[0]));
    }
    EXPECT_EQ(c.ShownBars(), static_cast<int>(k.bars.size()));
  }
  // The measures of the earlier selections were switched off by the deselection.
  EXPECT_FALSE(c.HighlightOn(0, 2));
}

TEST(SelectionsControllerTest, SinglyChosenChordMembersGetHighlightsOfTheirOwnAndNoBar) {
  auto staff = score_test::StaffOf(selection_test::FourFour(),
                                   {{score_test::MakeChord(1, {score_test::G4, score_test::E4, score_test::C4}),
                                     score_test::MakeNote(1, score_test::C4), score_test::MakeNote(2, score_test::D4)}});
  ControllerScene c(ScoreOf({staff}));
  c.controller->SelectNote({0, 0, 0, 0}, true);
  c.controller->SelectNote({0, 0, 0, 2}, false);
  // Two of three members leave the chord incomplete, so no bar is drawn, although the measure
  // itself lights up.
  EXPECT_TRUE(c.controller->NoteHighlights().empty());
  EXPECT_EQ(c.controller->ChordMemberHighlightCount(), 2);
  EXPECT_TRUE(c.HighlightOn(0, 0));
  // The missing member completes the chord: a bar, and the member highlights go.
  c.controller->SelectNote({0, 0, 0, 1}, false);
  EXPECT_EQ(c.controller->NoteHighlights().size(), 1u);
  EXPECT_EQ(c.controller->ChordMemberHighlightCount(), 0);
}

TEST(SelectionsControllerTest, OnSeveralStavesBarsFollowTheFirstNoteSpacing) {
  ControllerScene c(ScoreOf({QuarterStaff(2), QuarterStaff(2)}));
  struct Case {
    const char* name;
    int firstBeat, lastBeat;
    // Both values count in distances between the first two notes of the measure, so beats 3 to 4
    // start at 2 and are 2 wide.
    float startSpacings;
    float widthSpacings;
  };
  const Case cases[] = {{"beats 1 to 2", 0, 1, 0, 2}, {"beats 3 to 4", 2, 3, 2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.controller->SelectSuperRange({0, 1, k.firstBeat, -1}, {1, 1, k.lastBeat, -1}, true);
    const auto& bars = c.controller->NoteHighlights();
    ASSERT_EQ(bars.size(), 2u);
    const NoteObject& first = c.Note(0, 1, 0);
    const float x = first.transform().localPosition().x;
    // Measured on staff 0 but expected on both staves, so the bars of a super range line up one
    // above the other.
    const float v = c.Note(0, 1, 1).transform().localPosition().x - x;
    const float q = first.transform().localScale().x;
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(bars[static_cast<size_t>(s)]->transform().parent(), &c.Measure(s, 1).transform());
      EXPECT_NEAR(bars[static_cast<size_t>(s)]->size().x, k.widthSpacings * v, 1e-3);
      // Positions are local to the measure, so the sheet's scale plays no part. For beats 3 to 4
      // the centre is x + 2v - (q + 6) + v.
      EXPECT_NEAR(bars[static_cast<size_t>(s)]->transform().localPosition().x,
                  x + k.startSpacings * v - (q + 6) + k.widthSpacings * v * 0.5f, 1e-3);
      EXPECT_TRUE(c.HighlightOn(s, 1));
      EXPECT_FALSE(c.HighlightOn(s, 0));
    }
  }
}

TEST(SelectionsControllerTest, ARedrawWithNothingSelectedHidesEveryBarAndChordMemberHighlight) {
  auto staff = score_test::StaffOf(selection_test::FourFour(),
                                   {{score_test::MakeChord(1, {score_test::E4, score_test::C4}),
                                     score_test::MakeNote(1, score_test::C4), score_test::MakeNote(2, score_test::D4)}});
  ControllerScene c(ScoreOf({staff, QuarterStaff(1)}));
  c.controller->SelectNote({0, 0, 1, -1}, true);
  // Member 1 of a chord of two leaves the chord incomplete, so it gets its own highlight beside
  // the bar of the quarter note.
  c.controller->SelectNote({0, 0, 0, 1}, false);
  // One block on staff 0, drawn as one bar, and the member's own highlight.
  ASSERT_EQ(c.ShownBars(), 1);
  ASSERT_EQ(c.controller->ChordMemberHighlightCount(), 1);
  // A copy of the references, because the controller's own list is empty after the redraw and the
  // old bars must still be reachable.
  std::vector<engine::Ref<engine::SpriteRenderer>> shown = c.controller->NoteHighlights();
  // Empties the model directly instead of through the controller, so the redraw has to find out
  // for itself that nothing is left to show.
  c.controller->Selections->DeselectAll();
  c.controller->ReselectNotesAndMeasures();
  EXPECT_TRUE(c.controller->NoteHighlights().empty());
  EXPECT_EQ(c.controller->ChordMemberHighlightCount(), 0);
  for (const auto& bar : shown) EXPECT_FALSE(bar->gameObject().activeInHierarchy());
}

TEST(SelectionsControllerTest, TheCursorMovesShowsAndReportsAsItsOptionsSay) {
  ControllerScene c(ScoreOf({QuarterStaff(3), QuarterStaff(3), QuarterStaff(3)}, {0}));
  engine::Transform& cursor = *c.controller->SelectionCursorTransform();
  // On a hidden staff: the first note of the first visible staff.
  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(0, 2, 1, -1), std::nullopt, std::nullopt);
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), GlobalNoteIndex(1, 0, 0, -1));
  EXPECT_NEAR(cursor.position().x, WorldX(c.Note(1, 0, 0)), 1e-3);
  // The height comes from the measure, not from the note, so the cursor does not follow the pitch.
  EXPECT_NEAR(cursor.position().y, c.Measure(1, 0).transform().position().y, 1e-3);
  EXPECT_FALSE(cursor.gameObject().activeSelf());  // nothing selected

  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(2, 1, 2, -1), std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::None, CursorOptions::ForceVisible);
  EXPECT_TRUE(cursor.gameObject().activeSelf());
  EXPECT_NEAR(cursor.position().x, WorldX(c.Note(2, 1, 2)), 1e-3);

  // Stored but neither moved nor shown.
  cursor.gameObject().SetActive(false);
  // DontMove wins over ForceVisible: the new index is stored, while the cursor keeps its old place
  // at (2, 1, 2) and stays hidden.
  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(1, 2, 3, -1), std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::None, CursorOptions::DontMove | CursorOptions::ForceVisible);
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), GlobalNoteIndex(1, 2, 3, -1));
  EXPECT_NEAR(cursor.position().x, WorldX(c.Note(2, 1, 2)), 1e-3);
  EXPECT_FALSE(cursor.gameObject().activeSelf());

  // Reports: none without ReportNotes or ReportMeasures, none with nothing selected unless forced.
  c.controller->ChangeCursorNoteIndex(std::nullopt, std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::UsedKeyboard | SelectionRectOptions::Force);
  c.controller->ChangeCursorNoteIndex(std::nullopt, std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::ReportNotes);
  // Each call lacks one half: the first forces but names nothing to report, the second names notes
  // but has no selection and no Force.
  EXPECT_TRUE(c.events.empty());
  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(1, 1, 0, -1), std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::ReportNotes | SelectionRectOptions::Force |
                                          SelectionRectOptions::UsedKeyboard);
  ASSERT_EQ(c.events.size(), 1u);
  const engine::Rect rect = c.events[0].SelectionRect;
  const engine::Bounds cursorBox = cursor.GetComponent<engine::SpriteRenderer>()->bounds();
  EXPECT_TRUE(std::isfinite(rect.x) && std::isfinite(rect.width) && std::isfinite(rect.height));
  // With nothing selected, the forced report falls back to the box of the cursor, which keeps the
  // rectangle finite.
  EXPECT_NEAR(rect.x, cursorBox.min().x, 1e-3);
  EXPECT_NEAR(rect.height, cursorBox.size().y, 1e-3);
  EXPECT_GT(rect.height, 0.0f);
  EXPECT_TRUE(c.events[0].IsKeyboard);
  EXPECT_EQ(c.events[0].Cursor.get(), &cursor);

  // With a selection the rectangle spans its bars (and its measures when asked).
  c.controller->SelectRange({1, 1, 0, -1}, {1, 1, 1, -1}, true);
  // Selecting the range raised no event of its own, so this call brings the count to two.
  c.controller->ChangeCursorNoteIndex(std::nullopt, std::nullopt, std::nullopt, BehaviourOptions::None,
                                      SelectionRectOptions::ReportMeasures);
  ASSERT_EQ(c.events.size(), 2u);
  const engine::Bounds measureBox = c.Measure(1, 1).Highlight->bounds();
  // Only two of the four notes are selected, but ReportMeasures widens the rectangle to the whole
  // measure.
  EXPECT_NEAR(c.events[1].SelectionRect.width, measureBox.size().x, 1e-3);
  EXPECT_FALSE(c.events[1].IsKeyboard);
}

TEST(SelectionsControllerTest, ACursorOnANoteTheSheetLacksFailsWithTheLookupNested) {
  ControllerScene c(ScoreOf({QuarterStaff(2)}));
  try {
    // Measure 1 exists but has only notes 0 to 3, so the lookup of note 7 is what fails.
    c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(0, 1, 7, -1), std::nullopt, std::nullopt);
    FAIL() << "no exception";
  } catch (const CursorPlacementException& e) {
    EXPECT_STREQ(e.what(), "[note index: (0, 1, 7), nMeasures: 2, nNotesInMeasure: 4]\n");
    bool nested = false;
    try {
      // Throws the stored cause if there is one. Without it the call simply returns, and nested
      // stays false.
      std::rethrow_if_nested(e);
    } catch (const std::out_of_range&) {
      nested = true;
    }
    EXPECT_TRUE(nested);
  }
  // A missing measure ends in the same exception type as a missing note.
  EXPECT_THROW(c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(0, 5, 0, -1), std::nullopt, std::nullopt),
               CursorPlacementException);
}

TEST(SelectionsControllerTest, MovingBetweenStavesFindsTheNoteSoundingAtTheCursor) {
  auto halves = score_test::StaffOf(selection_test::FourFour(),
                                    {{score_test::MakeNote(2, score_test::C4), score_test::MakeNote(1, score_test::C4),
                                      score_test::MakeNote(1, score_test::C4)}});
  // The middle staff has the lengths 2, 1, 1, so the same time falls on different note indexes
  // from staff to staff.
  ControllerScene c(ScoreOf({QuarterStaff(1), halves, QuarterStaff(1)}));
  const GlobalNoteIndex start(0, 0, 1, -1);
  c.controller->ChangeCursorNoteIndex(start, std::nullopt, std::nullopt);
  // Upward on the top staff nothing moves.
  c.controller->MoveCursorAndSelectionsBetweenStaves(true, false, false);
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), start);
  EXPECT_TRUE(c.events.empty());

  // Move only: the half note sounding at beat 2; the pivot follows the cursor.
  c.controller->MoveCursorAndSelectionsBetweenStaves(false, false, false);
  // The cursor was at time 1, and the half note lasts from 0 to 2, so the cursor lands on note 0
  // rather than on note 1.
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), GlobalNoteIndex(1, 0, 0, -1));
  EXPECT_EQ(c.controller->GetSelectionPivotNoteIndex(), GlobalNoteIndex(1, 0, 0, -1));
  EXPECT_TRUE(c.controller->SelectionCursorTransform()->gameObject().activeSelf());
  // The attempt to leave the top staff reported nothing, so this is the first event.
  EXPECT_EQ(c.events.size(), 1u);
  EXPECT_TRUE(c.events.back().IsKeyboard);

  // Extend: the rectangle from the pivot down to staff 2; the pivot stays.
  c.controller->ChangeCursorNoteIndex(GlobalNoteIndex(0, 0, 2, -1), std::nullopt, std::nullopt);
  c.controller->MoveCursorAndSelectionsBetweenStaves(false, true, true);
  // Time 2 is where the second note of the middle staff starts, hence note 1.
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), GlobalNoteIndex(1, 0, 1, -1));
  EXPECT_EQ(c.controller->GetSelectionPivotNoteIndex(), GlobalNoteIndex(0, 0, 2, -1));
  c.controller->MoveCursorAndSelectionsBetweenStaves(false, true, true);
  // The step goes by time again, not by index: note 1 of the middle staff starts at 2, as does
  // note 2 of the quarter staff.
  EXPECT_EQ(c.controller->GetCursorNoteIndex(), GlobalNoteIndex(2, 0, 2, -1));
  const auto selected = ScoreSelectionsExtensions::ToListOfLists(c.controller->Selections->IterateSelectedNoteIndexes());
  EXPECT_EQ(selected, (std::vector<std::vector<NoteIndex>>{{{0, 2, -1}}, {{0, 1, -1}}, {{0, 2, -1}}}));
  EXPECT_EQ(c.ShownBars(), 3);
}

TEST(SelectionsControllerTest, ASuperRangeSpansTheStavesBetweenAndSkipsAHiddenOne) {
  ControllerScene c(ScoreOf({QuarterStaff(2), QuarterStaff(2), QuarterStaff(2), QuarterStaff(2), QuarterStaff(2)}, {1}));
  // A selection on staff 4 makes that staff take part in the super range below, though it lies
  // outside staves 0 to 2.
  c.controller->SelectNote({4, 0, 3, -1}, true);
  c.controller->SelectSuperRange({0, 1, 0, -1}, {2, 1, 2, -1}, false);
  const auto selected = ScoreSelectionsExtensions::ToListOfLists(c.controller->Selections->IterateSelectedNoteIndexes());
  const std::vector<NoteIndex> beats1to3{{1, 0, -1}, {1, 1, -1}, {1, 2, -1}};
  EXPECT_EQ(selected[0], beats1to3);
  EXPECT_TRUE(selected[1].empty());
  EXPECT_EQ(selected[2], beats1to3);
  EXPECT_TRUE(selected[3].empty());
  // Passing false kept the earlier note (0, 3), so the new notes join it. Staff 3 had no selection
  // and lies outside the span, so it stays empty.
  EXPECT_EQ(selected[4], (std::vector<NoteIndex>{{0, 3, -1}, {1, 0, -1}, {1, 1, -1}, {1, 2, -1}}));
  EXPECT_TRUE(c.HighlightOn(4, 0));
  EXPECT_TRUE(c.HighlightOn(2, 1));
}

TEST(SelectionsControllerTest, DeselectingSwitchesOffTheMeasuresItEmpties) {
  ControllerScene c(ScoreOf({QuarterStaff(3), QuarterStaff(3)}));
  c.controller->SelectRange({0, 0, 3, -1}, {0, 1, 0, -1}, true);
  ASSERT_TRUE(c.HighlightOn(0, 0) && c.HighlightOn(0, 1));
  // This was the only selected note of measure 1, so that measure goes dark, while measure 0 still
  // holds its note 3.
  c.controller->DeselectNote({0, 1, 0, -1});
  EXPECT_FALSE(c.HighlightOn(0, 1));
  EXPECT_TRUE(c.HighlightOn(0, 0));

  c.controller->SelectMeasure(c.Measure(1, 2), false);
  // The measure was chosen on staff 1 but lights up on staff 0 as well, which still has a selected
  // note from before.
  EXPECT_TRUE(c.HighlightOn(1, 2) && c.HighlightOn(0, 2));
  // A selected measure clears its whole staff; the other staff keeps its own.
  c.controller->DeselectMeasure(c.Measure(0, 2));
  EXPECT_FALSE(c.HighlightOn(0, 0));
  EXPECT_FALSE(c.HighlightOn(0, 2));
  EXPECT_TRUE(c.HighlightOn(1, 2));
  EXPECT_FALSE(c.controller->Selections->StaffAt(0).AreAnyMeasuresSelected());

  // Covers staff 1 from its first to its last note, which takes away the last selection left in
  // the score.
  c.controller->DeselectRange({1, 0, 0, -1}, {1, 2, 3, -1});
  EXPECT_FALSE(c.controller->Selections->AreAnyMeasuresSelected());
  EXPECT_FALSE(c.HighlightOn(1, 2));
  EXPECT_EQ(c.ShownBars(), 0);

  c.controller->SelectAllNotes();
  for (int s = 0; s < 2; ++s) {
    for (int m = 0; m < 3; ++m) EXPECT_TRUE(c.HighlightOn(s, m));
  }
  c.controller->DeselectAllNotes();
  EXPECT_FALSE(c.HighlightOn(1, 1));
  EXPECT_TRUE(c.controller->NoteHighlights().empty());
  // Clearing everything hides the cursor along with the highlights.
  EXPECT_FALSE(c.controller->SelectionCursorTransform()->gameObject().activeSelf());
}

TEST(SelectionsControllerTest, InsertedNotesFlashOnTheTweenClock) {
  ControllerScene c(ScoreOf({QuarterStaff(6)}));
  // The tween clock is shared by the whole program, so tweens left by another test must not run on
  // in this one.
  engine::Tweens::Reset();
  c.controller->SelectRange({0, 0, 0, -1}, {0, 0, 1, -1}, true);
  ASSERT_EQ(c.ShownBars(), 1);
  const float fullAlpha = c.controller->NoteHighlightColor().a;
  // The outer list holds one list per staff. The notes cross the line break after measure 3, which
  // gives two flash bars.
  c.controller->PlaceTemporaryHighlights({{{3, 2, -1}, {3, 3, -1}, {4, 0, -1}}});
  // The selection's bar gives way; one flash bar per line.
  EXPECT_TRUE(c.controller->NoteHighlights().empty());
  // A copy, so that these bars can still be checked after the next insertion has replaced the
  // controller's list.
  auto flash = c.controller->TemporaryNoteHighlights();
  ASSERT_EQ(flash.size(), 2u);
  // The flash starts fully transparent and becomes visible only as the clock moves.
  EXPECT_NEAR(flash[0]->color().a, 0.0f, 1e-4);
  EXPECT_TRUE(c.Measure(0, 3).Highlight->enabled() && c.Measure(0, 4).Highlight->enabled());

  engine::Tweens::Update(0.3f, 0.3f);
  EXPECT_NEAR(flash[0]->color().a, fullAlpha, 1e-4);
  EXPECT_NEAR(c.Measure(0, 4).Highlight->color().a, c.controller->MeasureHighlightColor().a, 1e-4);
  // At 0.6 the bars are at full strength, so the flash is still running when the second insertion
  // comes.
  engine::Tweens::Update(0.3f, 0.3f);
  EXPECT_NEAR(flash[1]->color().a, fullAlpha, 1e-4);

  // A second insertion while the first flashes: the first ends, the new bars keep flashing.
  c.controller->PlaceTemporaryHighlights({{{5, 0, -1}}});
  EXPECT_FALSE(flash[0]->gameObject().activeSelf());
  auto second = c.controller->TemporaryNoteHighlights();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(second[0]->gameObject().activeSelf());
  // The first flash's measures go dark at once, without waiting for the clock.
  EXPECT_FALSE(c.Measure(0, 3).Highlight->enabled());
  // This is 0.9 after the first insertion, when its flash would have run out. The new bar must
  // stay at full strength, untouched by the earlier tweens.
  engine::Tweens::Update(0.3f, 0.3f);
  EXPECT_NEAR(second[0]->color().a, fullAlpha, 1e-4);
  engine::Tweens::Update(0.3f, 0.3f);
  engine::Tweens::Update(0.3f, 0.3f);
  // Three steps of 0.3 bring the second flash to 0.9, and by then it has ended and removed its
  // bar.
  EXPECT_FALSE(second[0]->gameObject().activeSelf());
  EXPECT_FALSE(c.Measure(0, 5).Highlight->enabled());
  // The highlight is also used for ordinary selections, so the flash must give back the normal
  // colour, or the next selection would look faded.
  EXPECT_EQ(c.Measure(0, 5).Highlight->color(), c.controller->MeasureHighlightColor());
  EXPECT_TRUE(c.controller->TemporaryNoteHighlights().empty());
}

TEST(SelectionsControllerTest, DecoratorsAndTheMenuFigureAreSelectedOnce) {
  auto staff = score_test::StaffOf(selection_test::FourFour(),
                                   {{score_test::MakeNote(1, {4, 3, 1}), score_test::MakeNote(1, score_test::C4),
                                     score_test::MakeNote(2, {4, 3, 1})}});
  ControllerScene c(ScoreOf({staff}));
  NoteObject& sharpNote = c.Note(0, 0, 0);
  // The accidental is dereferenced on the next line, so the test must stop here if none was drawn.
  ASSERT_TRUE(sharpNote.Alter);
  DecoratorObject& sharp = *sharpNote.Alter;
  c.controller->SelectDecorator(sharp);
  EXPECT_TRUE(c.controller->IsDecoratorSelected(sharp));
  EXPECT_EQ(c.controller->NSelectedDecorators(), 1);
  // The result tells whether something was deselected. This note has no selected decorator, so the
  // sharp stays selected for the next call.
  EXPECT_FALSE(c.controller->DeselectDecoratorOfNote(c.Note(0, 0, 1)));
  EXPECT_TRUE(c.controller->DeselectDecoratorOfNote(sharpNote));
  EXPECT_FALSE(c.controller->AreDecoratorSelected());

  auto* figureObject = engine::GameObject::CreateWith<engine::RectTransform>("Figure");
  auto* layout = figureObject->AddComponent<engine::LayoutElement>();
  layout->minWidthValue = 33;
  layout->minHeightValue = 57;
  auto* figure = figureObject->AddComponent<DraggableMenuFigure>();
  EXPECT_FALSE(c.controller->DeselectMenuNote());
  EXPECT_TRUE(c.controller->SelectMenuNote(*figure));
  // Choosing the figure that is already chosen reports no change and leaves it in place.
  EXPECT_FALSE(c.controller->SelectMenuNote(*figure));
  EXPECT_EQ(c.controller->MenuFigure(), figure);
  EXPECT_TRUE(c.controller->DeselectMenuNote());
  // Deselecting also clears the stored pointer, so the controller no longer refers to the figure.
  EXPECT_EQ(c.controller->MenuFigure(), nullptr);
}
