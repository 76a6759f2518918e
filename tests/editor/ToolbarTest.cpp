/*
 * Tests the toolbar inside a complete editor scene, mostly by sending mouse input to the screen
 * position of a control and letting frames run before reading the result. Some tests go the other
 * way: they change the editor's mode, history or player directly and check that the controls
 * follow. The helpers at the top find a control's screen point, record an undoable edit and look
 * up a command button. Each test builds its own scene, but the undo history, active score settings
 * and project path are reached through statics. The loop end calculation is tested without a
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "editing/SheetStaticMethods.h"
#include "editing/UndoSystem.h"
#include "editor/FigureLibraryActions.h"
#include "editor/SheetActions.h"
#include "editor/SheetActionsKeyboard.h"
#include "editor/support/EditorScene.h"
#include "editor/toolbar/ToolbarsMenuController.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/settings/Overlord.h"
#include "framework/ui/ButtonAddons.h"
#include "framework/ui/TooltipsManager.h"
#include "player/SheetPlayer.h"
#include "score/Score.h"
#include "score/settings/ScoreSettings.h"
#include "score/support/ScoreBuilders.h"
#include "sheet/ScoreObject.h"
#include "sheet/selections/SelectionsController.h"

using editor_test::EditorScene;
using engine::Vector2;
using melodeck::ContextMenuOptionType;
using melodeck::GlobalNoteIndex;
using melodeck::NoteIndex;
using melodeck::ToolbarsMenuController;
using State = melodeck::SheetActionsUtils::State;

namespace {

// The screen point of the centre of a toolbar control.
Vector2 OnScreen(const EditorScene& editor, const engine::Component& control) {
  const auto& rect = dynamic_cast<const engine::RectTransform&>(control.transform());
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot is:
  // (0, 0) and (40, 20) give (20, 10).
  const auto corners = rect.GetWorldCorners();
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Vector3 screen = editor.parts.uiCamera->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

// One recorded step: the first note of the first staff one step higher.
void RecordEdit(EditorScene& editor) {
  melodeck::Score& score = editor.ScoreModel();
  score.ClearChanges();
  // Transpose takes one list of notes per staff, so the outer vector needs a slot for each staff
  // even though only slot 0 is filled. The score must have at least one staff.
  std::vector<std::vector<NoteIndex>> notes(score.AllStaves.size());
  notes[0].push_back(NoteIndex(0, 0, -1));
  score.Transpose(notes, 1, false);
  // Receives the same note lists as Transpose. Together the calls make one undoable step, which
  // the tests below rely on when they count undos.
  melodeck::SheetStaticMethods::ActOnTransposeResult(notes, *editor.parts.scoreObject, *editor.parts.selections);
}

ToolbarsMenuController& Toolbar(const EditorScene& editor) { return *editor.parts.toolbar; }

// Looks through the main buttons first and then the secondary ones, and returns the first match.
// The result is null when no button carries the option, so callers assert on it before use. The
// pointer is borrowed from the toolbar and must not be used after the scene is gone.
melodeck::ToolbarContextMenuButton* CommandOf(const EditorScene& editor, ContextMenuOptionType option) {
  for (const auto& button : Toolbar(editor).MainContextMenuButtons()) {
    if (button && button->OptionType == option) return button.get();
  }
  for (const auto& button : Toolbar(editor).SecondaryContextMenuButtons()) {
    if (button && button->OptionType == option) return button.get();
  }
  return nullptr;
}

}  // namespace

// The counts are exact: adding or removing a command button means changing 17 or 4 here as well.
TEST(ToolbarTest, EveryCommandButtonCarriesAnOptionTheCommandsKnow) {
  EditorScene editor;
  ASSERT_TRUE(Toolbar(editor).IsInitialized());
  EXPECT_EQ(Toolbar(editor).MainContextMenuButtons().size(), 17u);
  EXPECT_EQ(Toolbar(editor).SecondaryContextMenuButtons().size(), 4u);
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// Each block changes the editor from outside the toolbar, runs a frame with Idle and then reads
// the controls. Without that frame the controls could still show the previous state.
TEST(ToolbarTest, TheControlsMirrorTheEditorWithoutFiringTheirCallbacks) {
  EditorScene editor;
  ToolbarsMenuController& toolbar = Toolbar(editor);
  int fired = 0;
  for (auto* toggle : {toolbar.selectModeToggle.get(), toolbar.selectMoreAddModeToggle.get(), toolbar.deleteModeToggle.get(),
                       toolbar.playToggle.get(), toolbar.loopToggle.get()}) {
    toggle->onValueChanged.AddListener([&fired](bool) { ++fired; });
  }
  EXPECT_TRUE(toolbar.selectModeToggle->isOn());
  EXPECT_FALSE(toolbar.undoButton->interactable());

  editor.Actions().ModeToggle(State::Delete);
  editor.Idle();
  EXPECT_TRUE(toolbar.deleteModeToggle->isOn());
  EXPECT_FALSE(toolbar.selectModeToggle->isOn());

  // The modes pushed while Shift or Ctrl is held show as their base modes.
  editor.Actions().ModeToggle(State::Select);
  // Writes to the stack directly instead of holding keys. The base mode underneath stays Select,
  // so the select-more toggle can only come from the entry on top of the stack.
  editor.Actions().baseInteractionStateStack.push_back(State::SelectMoreRange);
  editor.Idle();
  EXPECT_TRUE(toolbar.selectMoreAddModeToggle->isOn());
  EXPECT_FALSE(toolbar.selectModeToggle->isOn());
  editor.Actions().baseInteractionStateStack.back() = State::SelectRange;
  editor.Idle();
  EXPECT_TRUE(toolbar.selectModeToggle->isOn());
  EXPECT_FALSE(toolbar.selectMoreAddModeToggle->isOn());
  // Removes the pushed mode again, so that the rest of the test runs in the plain base mode.
  editor.Actions().baseInteractionStateStack.clear();

  RecordEdit(editor);
  editor.Idle();
  EXPECT_TRUE(toolbar.undoButton->interactable());
  EXPECT_FALSE(toolbar.redoButton->interactable());
  // With a single step recorded, one undo moves the history from its newest end to its oldest, so
  // the two buttons must swap their states.
  editor.Actions().Undo();
  editor.Idle();
  EXPECT_FALSE(toolbar.undoButton->interactable());
  EXPECT_TRUE(toolbar.redoButton->interactable());

  editor.parts.sheetPlayer->IsLooping = true;
  editor.parts.sheetPlayer->Play(-1, -1, -1, -1);
  editor.Idle();
  EXPECT_TRUE(toolbar.playToggle->isOn());
  EXPECT_TRUE(toolbar.loopToggle->isOn());
  editor.parts.sheetPlayer->Pause();
  editor.Idle();
  EXPECT_FALSE(toolbar.playToggle->isOn());
  // By now each of the five toggles has changed at least once, so a count of zero shows that the
  // toolbar updates them without raising onValueChanged. Otherwise a mirrored change would reach
  // the listeners looking like a tap by the user.
  EXPECT_EQ(fired, 0);

  // A command is usable exactly when the commands say so.
  auto* copy = CommandOf(editor, ContextMenuOptionType::Copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Button->interactable());
  editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
  editor.Idle();
  EXPECT_TRUE(copy->Button->interactable());
}

// Twelve edits are undone by one long press. The first undo falls on frame 0, the second near
// frame 30 and the other ten about 3 frames apart, so the last comes near 30 + 10 * 3 = 60.
// Holding for 90 frames leaves time to see that nothing further happens.
TEST(ToolbarTest, AHeldUndoButtonRepeatsAtOnceAfterHalfASecondThenEveryTwentiethAndStopsWithNothingLeft) {
  EditorScene editor;
  ToolbarsMenuController& toolbar = Toolbar(editor);
  for (int i = 0; i < 12; ++i) RecordEdit(editor);
  editor.Idle();
  ASSERT_TRUE(toolbar.undoButton->interactable());
  editor.MoveMouse(OnScreen(editor, *toolbar.undoButton));

  // The frame of every undo, counted from the press.
  std::vector<int> undoFrames;
  int position = melodeck::UndoSystem::History().CurrentIndex();
  editor.MouseDown();
  for (int frame = 0; frame < 90; ++frame) {
    // The press itself counts as frame 0, so the history is read once before any further frame
    // runs.
    if (frame > 0) editor.Idle();
    const int now = melodeck::UndoSystem::History().CurrentIndex();
    // Adds one entry for each step the history index fell, not one for each frame with a change. A
    // fall from 8 to 6 runs the loop for 6 and 7 and records the frame twice, which the spacing
    // checks would then catch.
    for (int k = now; k < position; ++k) undoFrames.push_back(frame);
    position = now;
  }
  ASSERT_EQ(undoFrames.size(), 12u);
  EXPECT_EQ(undoFrames[0], 0);
  EXPECT_NEAR(undoFrames[1], 30, 1);
  for (size_t i = 2; i < undoFrames.size(); ++i) EXPECT_NEAR(undoFrames[i] - undoFrames[i - 1], 3, 1) << i;
  EXPECT_FALSE(melodeck::UndoSystem::CanUndo());
  // Nothing left: the button turned inactive and the repetition ended while it was held.
  EXPECT_FALSE(toolbar.undoButton->interactable());
  // Two separate states: the shortcut has stopped because nothing is left to undo, yet it stays
  // registered as repeating until the button is released. The assertion also guards the access to
  // repeatingShortcut in the next check.
  ASSERT_TRUE(editor.Actions().keyboard->IsRepeating());
  EXPECT_TRUE(editor.Actions().keyboard->repeatingShortcut->stopped());
  editor.MouseUp();
  EXPECT_FALSE(editor.Actions().keyboard->IsRepeating());
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// CalculateLoopEnd turns a start and a duration into a measure and a time inside that measure. An
// end that falls on a bar line belongs to the measure before it, not to time 0 of the next one.
TEST(ToolbarTest, TheLoopEndsWhereTheLastSelectionAreaEnds) {
  struct Case {
    const char* name;
    std::vector<int> beats;  // quarter-note measures of these lengths
    int measure;
    float start;
    float duration;
    int endMeasure;
    float endTime;
  };
  // In measures of 4, 3 and 4, starting at 2 for 6 ends at 8; taking off 4 and 3 leaves time 1 in
  // measure 2. A duration of 5 ends at 7 = 4 + 3, which is time 3 of measure 1. Starting at 3 in
  // the last measure for 5 would reach 8, so the end is held at 4.
  const std::vector<Case> cases = {
      {"exactly at the end of its measure", {4, 4}, 0, 2, 2, 0, 4},
      {"within a rounding error of the measure's end", {4, 4}, 0, 2, 2.00004f, 0, 2.00004f + 2},
      {"over three measures of 4, 3 and 4", {4, 3, 4}, 0, 2, 6, 2, 1},
      {"to the end of the next measure", {4, 3, 4}, 0, 2, 5, 1, 3},
      {"to the last measure's end with a rounding error", {4, 4}, 0, 2, 6.00003f, 1, 4.00003f},
      {"never past the last measure", {4, 4}, 1, 3, 5, 1, 4},
  };
  for (const Case& c : cases) {
    melodeck::Staff staff;
    for (int beats : c.beats) staff.Measures.push_back(score_test::MakeMeasure(melodeck::TimeSignature(beats, 4), {}));
    const auto [m, t] = ToolbarsMenuController::CalculateLoopEnd(staff, c.measure, c.start, c.duration);
    EXPECT_EQ(m, c.endMeasure) << c.name;
    // The tolerance is smaller than the rounding errors in the cases, so an end of 4.00004 has to
    // come back as it is; a result snapped to exactly 4 would fail.
    EXPECT_NEAR(t, c.endTime, 1e-5f) << c.name;
  }
}

// While the rhythmic sheet is on, the active settings and the stored file differ on purpose:
// colours are off in the active settings, while the file keeps what the user chose. Switching the
// rhythmic sheet off brings that choice back.
TEST(ToolbarTest, TheRhythmicSheetRestoresTheColouredNotesAlsoInTheStoredSettings) {
  EditorScene editor;
  ToolbarsMenuController& toolbar = Toolbar(editor);
  const std::filesystem::path project = editor.fixture().data().path() / "Projects" / "Song";
  // The folder has to exist before the first toggle, since the settings file is read back from
  // beside the score.
  std::filesystem::create_directories(project);
  melodeck::Overlord::ProjectScorePath = (project / "score.ms").string();
  // Opens and parses the file anew on each call, so the checks see what was really written and not
  // the active settings in memory.
  const auto stored = [&project] {
    std::ifstream in(project / "scoresettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return melodeck::ScoreSettings::FromJsonText(text.str());
  };
  // Both starting values are needed: with colours on, the test shows that they return; with
  // colours off, that leaving the rhythmic sheet doesn't simply switch them on.
  for (bool colours : {true, false}) {
    toolbar.coloredNotesButton->set_isOn(colours);
    editor.Idle();
    ASSERT_EQ(melodeck::ScoreSettings::Active->UseNoteColors(), colours);

    toolbar.rhythmicSheetButton->set_isOn(true);
    editor.Idle();
    EXPECT_TRUE(melodeck::ScoreSettings::Active->UseRhythmicSheet());
    EXPECT_FALSE(melodeck::ScoreSettings::Active->UseNoteColors());
    EXPECT_FALSE(toolbar.coloredNotesButton->isOn());
    EXPECT_FALSE(toolbar.coloredNotesButton->interactable());
    EXPECT_TRUE(stored().UseRhythmicSheet());
    EXPECT_EQ(stored().UseNoteColors(), colours) << "the file keeps the user's choice";

    toolbar.rhythmicSheetButton->set_isOn(false);
    editor.Idle();
    EXPECT_EQ(melodeck::ScoreSettings::Active->UseNoteColors(), colours);
    EXPECT_EQ(toolbar.coloredNotesButton->isOn(), colours);
    EXPECT_TRUE(toolbar.coloredNotesButton->interactable());
    EXPECT_FALSE(stored().UseRhythmicSheet());
    EXPECT_EQ(stored().UseNoteColors(), colours);
  }
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}

// A click is a press followed by a release. The press already closes the open panel, so the click
// completed by the release must not count as a request to open it. The three clicks therefore
// leave the panel open, closed and open again.
TEST(ToolbarTest, APressOnTheOpenMeasurePropertiesClosesItAndItsClickDoesNotReopenIt) {
  EditorScene editor;
  ToolbarsMenuController& toolbar = Toolbar(editor);
  editor.parts.selections->SelectNote(GlobalNoteIndex(0, 0, 0, -1), true);
  toolbar.OpenContextMenu();
  editor.Idle(3);
  ASSERT_TRUE(toolbar.IsContextMenuEnabled());
  auto* properties = CommandOf(editor, ContextMenuOptionType::MeasureProperties);
  ASSERT_NE(properties, nullptr);
  ASSERT_TRUE(properties->Button->interactable());

  editor.Click(OnScreen(editor, *properties));
  EXPECT_TRUE(properties->IsShowingSubOptions());
  EXPECT_EQ(toolbar.ExpandedContextMenuItem(), properties);
  editor.Idle(20);

  editor.Click(OnScreen(editor, *properties));
  EXPECT_FALSE(properties->IsShowingSubOptions());
  EXPECT_EQ(toolbar.ExpandedContextMenuItem(), nullptr);
  editor.Click(OnScreen(editor, *properties));
  EXPECT_TRUE(properties->IsShowingSubOptions());
}

TEST(ToolbarTest, TheFigureRowScrollsOnceADragWentMoreThanTenPixelsSidewaysAndNeverVertically) {
  EditorScene editor;
  ToolbarsMenuController& toolbar = Toolbar(editor);
  auto& content = *toolbar.figuresContent;
  const Vector2 start = OnScreen(editor, content.GetChild(0));
  const float x0 = content.anchoredPosition().x;
  // A press that goes through the points, one frame each; where the row is before the release.
  const auto drag = [&editor, &content, start](const std::vector<Vector2>& path) {
    editor.MoveMouse(start);
    editor.MouseDown();
    for (Vector2 by : path) editor.MoveMouse(start + by);
    const float x = content.anchoredPosition().x;
    editor.MouseUp();
    // Gives the row time to move after the release if it is going to, so that the position checks
    // between the drags read a row at rest.
    editor.Idle(30);
    return x;
  };
  // The sideways distance reaches exactly 10 pixels but doesn't pass it, and the 40 pixels of
  // vertical travel don't count towards it.
  EXPECT_FLOAT_EQ(drag({{-4, 0}, {-8, 0}, {-10, 0}, {-10, 20}, {-10, 40}, {-10, 10}}), x0);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, x0);
  EXPECT_FLOAT_EQ(drag({{0, 15}, {0, 30}, {0, 45}}), x0);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, x0);
  // The row starts to follow at -11, the first point beyond 10 pixels, and counts from there: -31
  // - (-11) = -20. The first 11 pixels are not made up for. This drag comes last because it moves
  // the row away from x0.
  EXPECT_NEAR(drag({{-4, 0}, {-8, 0}, {-11, 0}, {-31, 0}}), x0 - 20, 1);
}

// A press on a library figure becomes a figure drag by how far it went in the sheet's world, at
// the score's scale; until then it stays pending, and once given up the row scrolls on (the row
// itself counts screen pixels).
TEST(ToolbarTest, AFigureMovedElevenUnitsUpIsDraggedOutAndOneMovedMostlySidewaysScrollsTheRowInstead) {
  // What the press has become, as read from the editor: DragsFigure has a figure to drag and a
  // dragging state, GivenUp has an invalid originalPointerHit, and Pending has a valid hit but no
  // figure yet.
  enum class Press { Pending, DragsFigure, GivenUp };
  struct Case {
    // Distance in sheet units before the score's scale is applied; y points up.
    Vector2 units;
    Press press;
    // After a further 20 pixels sideways.
    bool scrolls;
  };
  // Straight up, 9.9 units are too few and 11 are enough. The last case also rises 11, but atan(35
  // / 11) is about 72.6 degrees from vertical, so the height alone doesn't start a drag. A pending
  // press still lets the row scroll.
  const Case cases[] = {
      {{0, 9.9f}, Press::Pending, true},
      {{0, 11}, Press::DragsFigure, false},
      {{-11, 5}, Press::GivenUp, true},
      // 11 up and 35 sideways in one frame: more than 70 degrees from straight up.
      {{-35, 11}, Press::GivenUp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "moved by " << c.units.x << ", " << c.units.y);
    // A new scene for each case, because a dragged figure or a scrolled row would change the start
    // of the next one.
    EditorScene editor;
    auto& content = *Toolbar(editor).figuresContent;
    const float scale = editor.parts.scoreObject->transform().localScale().y;
    const engine::Vector3 origin = editor.parts.sheetCamera->transform().position();
    // Projects two world points and subtracts them, which turns the scaled distance into pixels
    // without depending on where the camera stands.
    const Vector2 by = editor.ScreenOf(origin + engine::Vector3{c.units.x * scale, c.units.y * scale, 0}) - editor.ScreenOf(origin);
    const Vector2 start = OnScreen(editor, content.GetChild(0));
    const float x0 = content.anchoredPosition().x;
    const auto dragsFigure = [&editor] { return editor.Actions().figureLibraryActions->FigureToDrag() != nullptr; };
    editor.MoveMouse(start);
    editor.MouseDown();
    editor.MoveMouse(start + by);
    // Staying on the same point gives the editor a second frame there before its state is read.
    editor.MoveMouse(start + by);
    const bool dragging = editor.State() == State::DraggingMenuNote || editor.State() == State::DraggingMenuDecorator;
    EXPECT_EQ(dragging, c.press == Press::DragsFigure) << "by " << by.x << ", " << by.y << " pixels";
    EXPECT_EQ(dragsFigure(), c.press == Press::DragsFigure);
    // The hit stays valid both while the press is pending and after it has become a figure drag.
    EXPECT_EQ(editor.Actions().originalPointerHit.IsValid, c.press != Press::GivenUp);
    // Two steps of 10 pixels: for a press that went straight up, the first only reaches the row's
    // limit and the second passes it.
    editor.MoveMouse(start + by + Vector2{-10, 0});
    editor.MoveMouse(start + by + Vector2{-20, 0});
    EXPECT_EQ(dragsFigure(), c.press == Press::DragsFigure) << "the drag out keeps the press";
    EXPECT_EQ(content.anchoredPosition().x < x0 - 1, c.scrolls) << "the row moved by " << content.anchoredPosition().x - x0;
    editor.MouseUp();
    editor.Idle(2);
  }
}

TEST(ToolbarTest, HoveringAButtonWithATooltipShowsItInTheScenesTooltipView) {
  EditorScene editor;
  editor.Idle();
  melodeck::ButtonAddons* hovered = nullptr;
  // Takes the first active button that has a tooltip, so the test isn't tied to a particular
  // control or text.
  for (auto* addons : engine::GameObject::FindObjectsOfType<melodeck::ButtonAddons>()) {
    if (addons->EnableTooltip() && addons->gameObject().activeInHierarchy()) {
      hovered = addons;
      break;
    }
  }
  ASSERT_NE(hovered, nullptr);
  ASSERT_NE(melodeck::TooltipsManager::instance(), nullptr);
  editor.MoveMouse(OnScreen(editor, *hovered));
  // The pointer rests for 60 frames, so the tooltip may take a while to appear.
  editor.Idle(60);
  EXPECT_TRUE(melodeck::TooltipsManager::instance()->isShowingTooltip());
  EXPECT_EQ(melodeck::TooltipsManager::instance()->tooltipText->text(), melodeck::Language::Get(hovered->TranslationID()));
  EXPECT_EQ(editor.log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(editor.log.Count(engine::LogType::Exception), 0);
}
