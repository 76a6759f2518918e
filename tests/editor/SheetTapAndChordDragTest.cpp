/*
 * Feeds simulated mouse, keyboard and touch input to a whole editor scene and checks what taps,
 * long presses and drags do to the selection, the score and the undo history. Screen positions
 * come from the drawn objects or from the hit test, so a press lands where a user would see the
 * note or decorator. Input is followed by at least one idle frame before the results are read.
 * Tests that edit keep a copy of the score from before and after and walk the undo history between
 * the two. Tests that only select, or whose drags are refused, expect that history to stay empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "editing/UndoSystem.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/support/EditorScene.h"
#include "editor/support/SheetEditing.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/log/LogType.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "framework/input/PointerInput.h"
#include "framework/ui/AwesomeToggle.h"
#include "score/Score.h"
#include "sheet/DecoratorObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelections.h"
#include "sheet/selections/SelectionsController.h"
#include "sheet/support/ZooScores.h"

using editor_test::FindOnScreen;
using editor_test::Lengths;
using editor_test::SheetEditing;
using engine::Vector2;
using melodeck::GlobalNoteIndex;
using melodeck::UndoSystem;
using sheet_test::M;
using sheet_test::N;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;

namespace {

// The last index -1 addresses the note as a whole; members of a chord are addressed with 0, 1 and
// so on.
bool Selected(const SheetEditing& f, int n) {
  return f.editor.parts.selections->Selections->IsNoteSelected(GlobalNoteIndex(0, 0, n, -1));
}

// Where the hit test finds the drawn decorator of that type.
std::optional<Vector2> DecoratorOnScreen(SheetEditing& f, melodeck::DecoratorType type, melodeck::DecoratorObject*& found) {
  // The cast yields null for a hit on any other kind of element, so the type is read only from a
  // real decorator.
  const auto at = FindOnScreen(f, HitType::SheetDecorator, [type](const auto& hit) {
    const auto* decorator = dynamic_cast<const melodeck::DecoratorObject*>(hit.ClickableSheetElement.get());
    return decorator != nullptr && decorator->Type == type;
  });
  if (!at) return std::nullopt;
  // The search returns just a screen point, so the hit test is repeated there to get the object
  // itself. When nothing was found, `found` keeps the caller's value, which is why callers check
  // the returned point before they use the pointer.
  engine::Vector3 world = f.editor.parts.sheetCamera->ScreenToWorldPoint({at->x, at->y, 0});
  world.z = 0;
  found = dynamic_cast<melodeck::DecoratorObject*>(
      f.editor.parts.pointerHitCalculator->CalculatePointerHit(State::Select, world).ClickableSheetElement.get());
  return at;
}

// Clicks with Ctrl held: the mode stack's SelectMore.
void CtrlClick(SheetEditing& f, Vector2 at) {
  // The key has to be down before the click and up again before the idle frame, so that the next
  // plain click is not taken with Ctrl.
  f.editor.KeyDown(engine::KeyCode::LeftControl);
  f.editor.Click(at);
  f.editor.KeyUp(engine::KeyCode::LeftControl);
  f.editor.Idle();
}

}  // namespace

TEST(SheetTapTest, ATapOnASelectedNoteKeepsItAloneAndWithCtrlDeselectsIt) {
  SheetEditing f;
  f.editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
  f.editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), false);
  // The clicked note is already selected. A plain tap does not toggle it off but leaves it as the
  // only selected note.
  f.editor.Click(f.editor.NoteOnScreen(0, 0, 1));
  f.editor.Idle();
  EXPECT_FALSE(Selected(f, 0));
  EXPECT_TRUE(Selected(f, 1));

  // With Ctrl each tap toggles just its own note: the selection goes from {1} to {1, 2} and then
  // to {2}.
  CtrlClick(f, f.editor.NoteOnScreen(0, 0, 2));
  EXPECT_TRUE(Selected(f, 1));
  EXPECT_TRUE(Selected(f, 2));
  CtrlClick(f, f.editor.NoteOnScreen(0, 0, 1));
  EXPECT_FALSE(Selected(f, 1));
  EXPECT_TRUE(Selected(f, 2));
  EXPECT_EQ(f.editor.State(), State::Select);
  // Selecting is no edit, so none of the taps may leave an undo step.
  EXPECT_EQ(UndoSystem::History().Count(), 0);
}

// A sharp toggles alone; with Ctrl while a note of its staff is selected it stays as it is; a dot
// tapped in Delete goes with the extra length of its note, as one step.
TEST(SheetTapTest, DecoratorsToggleAloneAndADotTappedInDeleteGoesWithItsLength) {
  SheetEditing f;
  // The lengths 1 + 1 + 1.5 + 0.5 fill the measure with 4. The C#5 brings the sharp, and the
  // length 1.5 of the E5 brings the dot.
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{N(1, "C#5"), N(1, "D5"), N(1.5f, "E5"), N(0.5f, "F5")}}}}}}));
  // A copy of its own, because the live score is edited below and the history walk at the end
  // needs the state from before.
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  melodeck::SelectionsController& selections = *f.editor.parts.selections;
  melodeck::DecoratorObject* sharp = nullptr;
  const auto sharpAt = DecoratorOnScreen(f, melodeck::DecoratorType::Sharp, sharp);
  ASSERT_TRUE(sharpAt);
  ASSERT_NE(sharp, nullptr);

  selections.SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
  f.editor.Click(*sharpAt);
  f.editor.Idle();
  EXPECT_TRUE(selections.IsDecoratorSelected(*sharp));
  EXPECT_FALSE(Selected(f, 1)) << "decorators and notes are not selected together";
  // The second plain click on the same sharp takes it out of the selection again, unlike a note,
  // which stays selected.
  f.editor.Click(*sharpAt);
  f.editor.Idle();
  EXPECT_FALSE(selections.IsDecoratorSelected(*sharp));

  selections.SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
  CtrlClick(f, *sharpAt);
  EXPECT_FALSE(selections.IsDecoratorSelected(*sharp));
  EXPECT_TRUE(Selected(f, 1));

  melodeck::DecoratorObject* dot = nullptr;
  // Searched before Delete is switched on, because the helper runs its hit test for the Select
  // state.
  const auto dotAt = DecoratorOnScreen(f, melodeck::DecoratorType::Dot, dot);
  ASSERT_TRUE(dotAt);
  ClickToolbarControl(f.editor, *f.editor.parts.toolbar->deleteModeToggle);
  f.editor.Click(*dotAt);
  f.editor.Idle(2);
  // The length drops from 1.5 to 1 and the freed 0.5 becomes a rest, so four entries become five
  // and the measure still adds up to 4. Both changes share a single undo step.
  EXPECT_FALSE(f.NoteOf(0, 0, 2).Length.IsDotted);
  EXPECT_EQ(f.NoteOf(0, 0, 2).Length.Value, 1);
  EXPECT_EQ(Lengths(f.Score(), 0, 0).size(), 5u) << "a rest fills the freed time";
  EXPECT_EQ(UndoSystem::History().Count(), 1);
  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

// The lower member of an unselected chord dragged up past the upper one: only it moves, and the
// drawn chord follows the model's order. A note tied to the next moves with it.
TEST(SheetChordDragTest, AChordMemberMovesAloneAndResortsAndATiedNoteTakesItsPartner) {
  SheetEditing f;
  // One chord and three single notes of length 1 fill the measure. The two G4 are joined: the
  // first starts the tie and the second ends it.
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{sheet_test::C(1, {"E5", "C5"}), sheet_test::Tied(N(1, "G4"), true, false),
                                                 sheet_test::Tied(N(1, "G4"), false, true), N(1, "C5")}}}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  const melodeck::Note& chord = f.NoteOf(0, 0, 0);
  ASSERT_EQ(chord.GetNoteCount(), 2);
  const melodeck::NoteObject& drawn = f.editor.parts.scoreObject->GetNote(0, 0, 0);
  ASSERT_EQ(drawn.ChordNoteObjects.size(), 2u);
  // Read before the drag, while index 1 still holds the C5; after it the members are resorted and
  // index 1 holds the E5.
  const int c5 = chord.GetNote(1).Pitch->ToTotalStep();

  // The member shown lower: the drawn chord lists the highest first.
  const melodeck::NoteObject& lower = *drawn.ChordNoteObjects.back();
  // Without a collider the position of the drawn member is used instead.
  Vector2 p = f.editor.ScreenOf(lower.ColliderObj != nullptr ? lower.ColliderObj->bounds().center : lower.transform().position());
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  // Looks the note up afresh on each call and takes the higher member, since the order can change
  // in mid-drag. The E5 lies two steps above the C5, so the value c5 + 3 is reached only when the
  // dragged member has passed it and stands on F5.
  const auto highest = [&f] {
    const melodeck::Note& c = f.NoteOf(0, 0, 0);
    return std::max(c.GetNote(0).Pitch->ToTotalStep(), c.GetNote(1).Pitch->ToTotalStep());
  };
  ASSERT_TRUE(f.MoveUntil(p, highest, c5 + 3));
  f.editor.MouseUp();
  f.editor.Idle();
  const melodeck::Note& moved = f.NoteOf(0, 0, 0);
  EXPECT_EQ(*moved.GetNote(0).Pitch, sheet_test::P("F5"));
  EXPECT_EQ(*moved.GetNote(1).Pitch, sheet_test::P("E5")) << "the other member stays";
  const melodeck::NoteObject& resorted = f.editor.parts.scoreObject->GetNote(0, 0, 0);
  ASSERT_EQ(resorted.ChordNoteObjects.size(), 2u);
  // Each drawn member must refer to the model note at the same place; otherwise a later press on
  // it would address the other member.
  for (size_t j = 0; j < 2; ++j) EXPECT_EQ(resorted.ChordNoteObjects[j]->Note, moved.ChordNotes[j]) << "member " << j;
  EXPECT_EQ(UndoSystem::History().Count(), 1);

  // The target is two steps up, from G4 to B4. Only the first of the tied notes is dragged.
  const int g4 = f.StepOf(0, 0, 1);
  p = f.editor.NoteOnScreen(0, 0, 1);
  f.editor.MoveMouse(p);
  f.editor.MouseDown();
  ASSERT_TRUE(f.MoveUntil(p, [&f] { return f.StepOf(0, 0, 1); }, g4 + 2));
  f.editor.MouseUp();
  f.editor.Idle();
  // The partner at index 2 was never touched by the pointer, yet it arrives at the same pitch, and
  // the move of both counts as one undo step.
  EXPECT_EQ(f.StepOf(0, 0, 2), g4 + 2);
  EXPECT_TRUE(f.NoteOf(0, 0, 1).IsStartOfTie);
  EXPECT_EQ(f.StepOf(0, 0, 3), c5) << "the untied note stays";
  EXPECT_EQ(UndoSystem::History().Count(), 2);

  const auto last = std::make_shared<melodeck::Score>(f.Score());
  f.KeepRun();

  f.ExpectHistoryWalks(*initial, *last);
  EXPECT_TRUE(f.DrawnNotesBound());
  EXPECT_EQ(f.editor.log.Count(engine::LogType::Exception), 0);
}

namespace {

// Holds the pointer still on `at` for longer than a long press takes, then lifts it.
void LongPress(SheetEditing& f, bool touch, Vector2 at) {
  using editor_test::Finger;
  // The delay is in seconds and the scene runs 60 frames a second: half a second would give 30 +
  // 10 = 40 frames. The ten extra frames make up for the fraction lost in the cast and carry the
  // press clearly past the limit.
  const int frames = static_cast<int>(melodeck::PointerInput::LongPressDelay * 60) + 10;
  if (touch) {
    f.editor.Touch({Finger(at, engine::TouchPhase::Began)});
    for (int i = 0; i < frames; ++i) f.editor.Touch({Finger(at, engine::TouchPhase::Stationary)});
    f.editor.Touch({Finger(at, engine::TouchPhase::Ended)});
    // A frame without fingers follows the lifted one, so no touch is left over for the next input.
    f.editor.Touch({});
  } else {
    f.editor.MoveMouse(at);
    f.editor.MouseDown();
    f.editor.Idle(frames);
    f.editor.MouseUp();
  }
  f.editor.Idle();
}

}  // namespace

// After a tap on the first note, a long press on the third selects up to it with a finger and
// does nothing with the mouse.
TEST(SheetTapTest, ALongPressSelectsFromThePivotWithTouchOnly) {
  // Each kind of pointer gets a fresh scene, so the selection of the first pass cannot reach the
  // second.
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    SheetEditing f;
    f.editor.Click(f.editor.NoteOnScreen(0, 0, 0));
    f.editor.Idle();
    ASSERT_TRUE(Selected(f, 0));
    LongPress(f, touch, f.editor.NoteOnScreen(0, 0, 2));
    EXPECT_TRUE(Selected(f, 0));
    // The expected value is `touch` itself: a finger selects notes 0 to 2, the mouse leaves just
    // note 0. Note 3 lies beyond the pressed one and stays out in both cases.
    EXPECT_EQ(Selected(f, 1), touch);
    EXPECT_EQ(Selected(f, 2), touch);
    EXPECT_FALSE(Selected(f, 3));
    EXPECT_EQ(UndoSystem::History().Count(), 0);
  }
}

// On the rhythmic sheet a tap on a chord member takes the whole chord, and no drag changes a
// pitch; nor does a drag on a rest on the normal sheet.
TEST(SheetTapTest, TheRhythmicSheetTapsWholeChordsAndRefusesPitchDragsAsRestsDo) {
  SheetEditing f;
  f.Open(sheet_test::MakeScore({{"Solo", {{M{{sheet_test::C(1, {"E5", "C5"}), sheet_test::R(1), N(2, "G5")}}}}}}));
  const auto initial = std::make_shared<melodeck::Score>(f.Score());
  // Eight moves of 6 pixels, 48 in all, so that a pitch drag would have room to take effect if it
  // were allowed.
  const auto drag = [&f](Vector2 at) {
    f.editor.MoveMouse(at);
    f.editor.MouseDown();
    for (int i = 1; i <= 8; ++i) f.editor.MoveMouse(at + Vector2{0, 6.0f * static_cast<float>(i)});
    f.editor.MouseUp();
    f.editor.Idle();
  };
  // The rest at index 1 is dragged first, while the normal sheet is still shown.
  drag(f.editor.NoteOnScreen(0, 0, 1));
  EXPECT_TRUE(f.Score() == *initial);

  melodeck::AwesomeToggle& rhythmic = *f.editor.parts.toolbar->rhythmicSheetButton;
  rhythmic.set_isOn(true);
  f.editor.Idle(2);
  // Fetched only after the switch and two idle frames, so that the object and its position belong
  // to the rhythmic sheet.
  const melodeck::NoteObject& chord = f.editor.parts.scoreObject->GetNote(0, 0, 0);
  const melodeck::NoteObject& member = *chord.ChordNoteObjects.back();
  const Vector2 at = f.editor.ScreenOf(member.ColliderObj != nullptr ? member.ColliderObj->bounds().center : member.transform().position());
  f.editor.Click(at);
  f.editor.Idle();
  const melodeck::ScoreSelections& selected = *f.editor.parts.selections->Selections;
  // One click on a single member must select the note as a whole and both members, 0 and 1.
  EXPECT_TRUE(selected.IsNoteSelected(GlobalNoteIndex(0, 0, 0, -1)));
  EXPECT_TRUE(selected.IsNoteSelected(GlobalNoteIndex(0, 0, 0, 0)));
  EXPECT_TRUE(selected.IsNoteSelected(GlobalNoteIndex(0, 0, 0, 1)));
  // Tries the chord and then the single G5: neither may change the score or add an undo step.
  drag(at);
  drag(f.editor.NoteOnScreen(0, 0, 2));
  EXPECT_TRUE(f.Score() == *initial);
  EXPECT_EQ(UndoSystem::History().Count(), 0);
  EXPECT_EQ(f.editor.State(), State::Select);
  rhythmic.set_isOn(false);
  f.editor.Idle();
}
