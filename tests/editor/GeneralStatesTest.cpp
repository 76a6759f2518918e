/*
 * Drives the sheet editor with simulated mouse, key and touch input and checks the state it lands
 * in, what is selected and whether the right-click popup is open. The tests build an EditorScene,
 * send input through it and read the outcome from State(), Actions() and parts. Button 0 is the
 * primary one and button 1 the right one. A press fills originalPointerHit, which stays valid
 * until the release, so checks on it stand between MouseDown and MouseUp. Loops over cases build a
 * new scene each time, so no mode or selection carries over.
 */
#include <gtest/gtest.h>

#include <optional>

#include "editing/NotificationSystem.h"
#include "editing/Notification.h"
#include "editing/components/MouseCursorTexturizer.h"
#include "editing/contextmenu/RightMouseContextMenu.h"
#include "editing/contextmenu/RightMouseContextMenuPopup.h"
#include "editor/PointerHitCalculator.h"
#include "editor/SheetActions.h"
#include "editor/SheetZoomAndDrag.h"
#include "editor/SoftHighlightController.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "sheet/BeamObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/ScoreSelectionsExtensions.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using engine::Vector2;
using State = melodeck::SheetActionsUtils::State;
using HitType = melodeck::SheetActionsUtils::PointerHitType;
using melodeck::GlobalNoteIndex;

namespace {

// Adds up the sizes of the per-staff lists, so notes on different staves all count. An empty
// selection gives 0.
int SelectedNotes(const EditorScene& editor) {
  int n = 0;
  for (const auto& staff :
       melodeck::ScoreSelectionsExtensions::ToListOfLists(editor.parts.selections->Selections->IterateSelectedNoteIndexes())) {
    n += static_cast<int>(staff.size());
  }
  return n;
}

bool PopupOpen(const EditorScene& editor) { return editor.parts.contextMenu->IsContextMenuOpen(); }

// A point of the paper, on screen, that no sheet element covers.
Vector2 EmptyPaper(EditorScene& editor) {
  auto& hits = *editor.parts.pointerHitCalculator;
  const engine::Rect s = editor.parts.scoreObject->GetSheetBounds();
  // Tries a grid of points: down the sheet in steps of 2% of its height, and across it from 30% of
  // the width to just under 70%. The 1 - fy makes the scan begin at the high y edge: fy = 0.02
  // gives s.y + 0.98 * height.
  for (float fy = 0.02f; fy < 1; fy += 0.02f) {
    for (float fx = 0.3f; fx < 0.7f; fx += 0.05f) {
      const engine::Vector3 world{s.x + s.width * fx, s.y + s.height * (1 - fy), 0};
      const Vector2 screen = editor.ScreenOf(world);
      // Keeps 20 pixels clear of the edges of the 1280 by 800 window, so that the returned point
      // can really be clicked.
      if (screen.x < 20 || screen.y < 20 || screen.x > 1260 || screen.y > 780) continue;
      // The editor's own hit test decides what is empty, so the point agrees with what a later
      // click there will find on the sheet.
      if (hits.CalculatePointerHit(State::Select, world).PointerHitType == HitType::SheetNothing) return screen;
    }
  }
  // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with the zero
  // point returned below.
  ADD_FAILURE() << "no empty paper on screen";
  return {};
}

// How many toasts show the text.
int ShownWithText(const EditorScene& editor, const std::string& text) {
  int n = 0;
  for (auto* toast : engine::GameObject::FindObjectsOfType<melodeck::Notification>()) {
    // The alive() check has to come first, because the next condition dereferences Text. A toast
    // that is inactive in the hierarchy is not counted, even if it holds the text.
    if (toast->Text.alive() && toast->Text->text() == text && toast->gameObject().activeInHierarchy()) ++n;
  }
  return n;
}

}  // namespace

TEST(GeneralStatesTest, ARightClickSelectsAnUnselectedNoteAloneAndOpensThePopupAtThePointer) {
  EditorScene editor;
  // A note on another staff is selected first, so the count of 1 below proves that the click
  // replaced the selection and did not add to it. The index reads staff, measure, note.
  editor.parts.selections->SelectNote(GlobalNoteIndex(1, 0, 0, -1), true);
  const Vector2 at = editor.NoteOnScreen(0, 0, 2);
  editor.Click(at, 1);
  EXPECT_EQ(editor.State(), State::ContextMenuOpen);
  EXPECT_TRUE(PopupOpen(editor));
  EXPECT_EQ(SelectedNotes(editor), 1);
  EXPECT_TRUE(editor.parts.selections->Selections->IsNoteSelected(GlobalNoteIndex(0, 0, 2, -1)));
  EXPECT_EQ(editor.parts.selections->GetCursorNoteIndex(), GlobalNoteIndex(0, 0, 2, -1));
  // The popup hangs from the pointer: one of its corners is there.
  const auto& popup = dynamic_cast<const engine::RectTransform&>(editor.parts.contextMenu->ContextMenu()->transform());
  // Starts far above any screen distance, so the first corner replaces it.
  float nearest = 1e9f;
  for (const engine::Vector3& corner : popup.GetWorldCorners()) {
    // The popup's corners are world positions, while the pointer is in pixels. They have to go
    // through the UI camera before the two can be compared.
    const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint(corner);
    nearest = std::min(nearest, (Vector2{screen.x, screen.y} - at).magnitude());
  }
  EXPECT_LT(nearest, 2.0f);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// A right click on a beam selects its group, on a measure the measure; the popup opens on both.
TEST(GeneralStatesTest, ARightClickOnABeamSelectsItsGroupAndOnAMeasureTheMeasure) {
  {
    EditorScene editor;
    // Looks for the first note of the measure with a beam. A slot for a note, or the first entry
    // of its beams, can be null, so both are checked before use.
    const melodeck::NoteObject* beamed = nullptr;
    for (const auto& n : editor.parts.scoreObject->GetMeasure(0, 0).NoteObjects) {
      if (n && !n->Beams.empty() && n->Beams.front()) {
        beamed = n.get();
        break;
      }
    }
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(beamed, nullptr);
    const melodeck::BeamObject& beam = *beamed->Beams.front();
    editor.Click(editor.ScreenOf(beam.BoxCollider->bounds().center), 1);
    EXPECT_TRUE(PopupOpen(editor));
    // The beam's range includes both ends, hence the + 1: First 0 and Last 3 make four notes.
    EXPECT_EQ(SelectedNotes(editor), beam.Range.Last - beam.Range.First + 1);
    for (int i = beam.Range.First; i <= beam.Range.Last; ++i) {
      EXPECT_TRUE(editor.parts.selections->Selections->IsNoteSelected(GlobalNoteIndex(0, 0, i, -1))) << i;
    }
  }
  {
    EditorScene editor;
    editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
    editor.Click(editor.MeasureOnScreen(1, 1), 1);
    EXPECT_TRUE(PopupOpen(editor));
    EXPECT_TRUE(editor.parts.selections->Selections->StaffAt(1).IsMeasureSelected(1));
    EXPECT_FALSE(editor.parts.selections->Selections->IsNoteSelected(GlobalNoteIndex(0, 0, 0, -1)));
    // Selecting a measure puts the cursor on its first note, here note 0 of measure 1 on staff 1.
    EXPECT_EQ(editor.parts.selections->GetCursorNoteIndex(), GlobalNoteIndex(1, 1, 0, -1));
  }
}

TEST(GeneralStatesTest, ARightClickInsideASelectionKeepsIt) {
  EditorScene editor;
  // Both ends belong to the range, so notes 0 to 4 make five. Note 3, clicked below, lies inside
  // it.
  editor.parts.selections->SelectRange(GlobalNoteIndex(0, 0, 0, -1), GlobalNoteIndex(0, 0, 4, -1), true);
  ASSERT_EQ(SelectedNotes(editor), 5);
  editor.Click(editor.NoteOnScreen(0, 0, 3), 1);
  EXPECT_TRUE(PopupOpen(editor));
  EXPECT_EQ(SelectedNotes(editor), 5);
}

TEST(GeneralStatesTest, APressOutsideThePopupClosesItAndIsHandledInTheSameFrame) {
  EditorScene editor;
  editor.Click(editor.NoteOnScreen(0, 0, 0), 1);
  ASSERT_TRUE(PopupOpen(editor));
  editor.MoveMouse(editor.MeasureOnScreen(0, 1));
  // Only the press is sent here. The checks up to MouseUp show that it alone closes the popup and
  // is already hit-tested against the measure.
  editor.MouseDown(0);
  EXPECT_FALSE(PopupOpen(editor));
  EXPECT_EQ(editor.State(), State::Select);
  EXPECT_TRUE(editor.Actions().originalPointerHit.IsValid);
  EXPECT_EQ(editor.Actions().originalPointerHit.PointerHitType, HitType::SheetMeasure);
  editor.MouseUp(0);
  // The tap that closed the popup is the measure's own: it selects the measure.
  EXPECT_TRUE(editor.parts.selections->Selections->IsMeasureSelected(1));
  EXPECT_FALSE(editor.Actions().originalPointerHit.IsValid);

  // The popup is opened again to check the other way out, the Escape key.
  editor.Click(editor.NoteOnScreen(0, 0, 0), 1);
  ASSERT_TRUE(PopupOpen(editor));
  editor.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(PopupOpen(editor));
  EXPECT_EQ(editor.State(), State::Select);
}

// A right press cancelled by movement is the sheet's pan: no popup.
TEST(GeneralStatesTest, ARightDragOpensNoPopup) {
  // The pointer moves by step pixels along x in each of the frames while the right button is held.
  struct Case {
    const char* name;
    int frames;
    float step;
    bool opens;
  };
  // The distance covered does not decide alone: 20 px in one jump cancels the press, yet 99 px
  // spread over 99 frames does not. The 100th moving frame does.
  for (const Case& c : {Case{"20 px in one frame", 1, 20, false}, Case{"1 px a frame for 100 frames", 100, 1, false},
                        Case{"1 px a frame for 99 frames", 99, 1, true}}) {
    SCOPED_TRACE(c.name);
    EditorScene editor;
    Vector2 p = editor.NoteOnScreen(0, 0, 0);
    editor.MoveMouse(p);
    editor.MouseDown(1);
    ASSERT_EQ(editor.State(), State::PressingRightMouse);
    for (int i = 0; i < c.frames; ++i) {
      p.x += c.step;
      editor.MoveMouse(p);
    }
    editor.MouseUp(1);
    EXPECT_EQ(PopupOpen(editor), c.opens);
    EXPECT_EQ(editor.State(), c.opens ? State::ContextMenuOpen : State::Select);
  }
}

// A primary release drops the pending right press; the right release then goes back to the mode.
TEST(GeneralStatesTest, ARightPressDroppedWhileHeldReturnsToTheModeOnRelease) {
  EditorScene editor;
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 0));
  editor.MouseDown(1);
  ASSERT_EQ(editor.State(), State::PressingRightMouse);
  editor.MouseDown(0);
  editor.MouseUp(0);
  // Both buttons share originalPointerHit, so the primary release has cleared the right press's
  // record as well. The right release below finds no valid hit, and must still leave
  // PressingRightMouse.
  ASSERT_FALSE(editor.Actions().originalPointerHit.IsValid);
  editor.MouseUp(1);
  EXPECT_EQ(editor.State(), State::Select);
  EXPECT_FALSE(PopupOpen(editor));
  // Presses work again.
  editor.MoveMouse(editor.MeasureOnScreen(1, 0));
  editor.MouseDown(0);
  EXPECT_EQ(editor.Actions().originalPointerHit.PointerHitType, HitType::SheetMeasure);
  editor.MouseUp(0);
}

TEST(GeneralStatesTest, ATapOnEmptyPaperDeselectsInSelectAndInsertButNotInSelectMore) {
  struct Case {
    State mode;
    bool deselects;
    State after;
  };
  // Insert is the one mode here that the tap also leaves. Select and SelectMore stay as they are.
  for (const Case& c : {Case{State::Select, true, State::Select}, Case{State::SelectMore, false, State::SelectMore},
                        Case{State::Insert, true, State::Select}}) {
    SCOPED_TRACE(melodeck::EnumName(c.mode));
    EditorScene editor;
    // The Insert tool inserts the figure selected in the library.
    if (c.mode == State::Insert) editor.parts.toolbar->SelectMenuNoteByIndex(0);
    editor.Actions().ModeToggle(c.mode);
    editor.Idle();
    ASSERT_EQ(editor.State(), c.mode);
    // Selected only after the mode has settled, so that a cleared selection can come from the tap
    // alone.
    editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
    editor.Click(EmptyPaper(editor));
    editor.Idle();
    EXPECT_EQ(SelectedNotes(editor), c.deselects ? 0 : 1);
    EXPECT_EQ(editor.State(), c.after);
  }
}

TEST(GeneralStatesTest, ATapOnTheInterfaceKeepsTheSelection) {
  EditorScene editor;
  editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 1, -1), true);
  const auto& follow = dynamic_cast<const engine::RectTransform&>(editor.parts.sheetZoomAndDrag->AutoScrollButton->transform());
  const auto corners = follow.GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the button's centre.
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint(centre);
  editor.MoveMouse({screen.x, screen.y});
  editor.MouseDown(0);
  // The hit is read while the button is down, since a release makes the record invalid. Over the
  // interface it must name no sheet element, which is why the selection survives.
  EXPECT_TRUE(editor.Actions().originalPointerHit.IsOverUI);
  EXPECT_EQ(editor.Actions().originalPointerHit.PointerHitType, HitType::SheetNothing);
  editor.MouseUp(0);
  EXPECT_EQ(SelectedNotes(editor), 1);
}

TEST(GeneralStatesTest, EscapeLeavesAModeForSelect) {
  EditorScene editor;
  editor.Actions().ModeToggle(State::Delete);
  editor.Idle();
  EXPECT_EQ(editor.State(), State::Delete);
  // The mode shows in three places: the state, the cursor and the underlay sprite. Escape has to
  // reset all three, so the same three are checked again at the end.
  EXPECT_EQ(melodeck::MouseCursorTexturizer::GetCursorType(), melodeck::PointerCursorType::Delete);
  EXPECT_EQ(editor.Actions().underlaySpriteType, melodeck::UnderlaySpriteType::Delete);
  editor.Tap(engine::KeyCode::Escape);
  // With nothing selected the keyboard also asks about leaving for the projects; not answered.
  for (auto* dialog : engine::GameObject::FindObjectsOfType<melodeck::Dialog>()) dialog->Destroy();
  editor.Idle(3);
  EXPECT_EQ(editor.State(), State::Select);
  EXPECT_EQ(melodeck::MouseCursorTexturizer::GetCursorType(), melodeck::PointerCursorType::Normal);
  EXPECT_EQ(editor.Actions().underlaySpriteType, melodeck::UnderlaySpriteType::None);
}

TEST(GeneralStatesTest, TouchShowsNoHoverOutline) {
  EditorScene editor;
  editor.MoveMouse(editor.NoteOnScreen(0, 0, 0));
  // The outline must be on before the touch, or its absence afterwards would prove nothing.
  ASSERT_TRUE(editor.parts.softHighlightController->SoftHighlightIsActive());
  engine::Touch finger;
  finger.position = editor.NoteOnScreen(0, 0, 1);
  finger.phase = engine::TouchPhase::Began;
  editor.Touch({finger});
  EXPECT_FALSE(editor.parts.softHighlightController->SoftHighlightIsActive());
  finger.phase = engine::TouchPhase::Ended;
  editor.Touch({finger});
  editor.Touch({});
  // No mouse move follows the touch, and the last one put the mouse on note 0. The outline must
  // not come back there in the frames after the finger lifts.
  for (int i = 0; i < 5; ++i) {
    editor.Idle();
    EXPECT_FALSE(editor.parts.softHighlightController->SoftHighlightIsActive());
  }
}

TEST(GeneralStatesTest, EnteringInsertShowsItsNoticeOnce) {
  EditorScene editor;
  // Taken from the language table, so the test does not depend on the wording.
  const std::string text = melodeck::Language::Get("msg-insert-mode-active");
  editor.parts.toolbar->SelectMenuNoteByIndex(0);
  editor.Actions().ModeToggle(State::Insert);
  editor.Idle(5);
  EXPECT_EQ(editor.State(), State::Insert);
  // Id 1 is known as long as the mode is on, and no longer once Select is back.
  EXPECT_TRUE(editor.parts.notifications->IsKnownId(1));
  EXPECT_EQ(ShownWithText(editor, text), 1);
  // Asking for Insert while already in it must not put a second toast beside the first.
  editor.Actions().ModeToggle(State::Insert);
  editor.Idle(5);
  EXPECT_EQ(ShownWithText(editor, text), 1);
  editor.Actions().ModeToggle(State::Select);
  editor.Idle(5);
  EXPECT_FALSE(editor.parts.notifications->IsKnownId(1));
}
